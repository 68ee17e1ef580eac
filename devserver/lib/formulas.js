'use strict';
// The client's level and HP rules, so that summaries the server builds (maxHp) agree with
// what the client computes for the same character.

const PROFS = ['None', 'Knight', 'Archer', 'Druid', 'Sorcerer'];
const GUILDS = ['None', 'Flameborn', 'Frostveil'];

function expToNextLevel(level) {
  // 32-bit integer arithmetic with truncating division, as the client computes it.
  return Math.trunc(Math.imul(Math.imul(50 * level - 150 | 0, level) + 400 | 0, level) / 3);
}

// The client's top level, and the experience that reaches it: past it the client's 32-bit
// thresholds wrap, so no more experience is stored.
const MAX_LEVEL = 352;
const MAX_EXP = expToNextLevel(MAX_LEVEL - 1);

function levelOf(exp) {
  let level = 1;
  while (level < 10000 && exp >= expToNextLevel(level)) level++;
  return level;
}

function maxHp(prof, exp) {
  const level = levelOf(exp);
  const perLevel = prof === 'Knight' ? 15 : prof === 'Archer' ? 10 : 5;
  return perLevel * level + (level < 9 ? 145 : 105);
}

module.exports = { PROFS, GUILDS, expToNextLevel, levelOf, maxHp, MAX_LEVEL, MAX_EXP };
