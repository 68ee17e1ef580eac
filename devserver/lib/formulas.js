'use strict';
// The client's level and HP rules, so that summaries the server builds (maxHp) agree with
// what the client computes for the same character.

const PROFS = ['None', 'Knight', 'Archer', 'Druid', 'Sorcerer'];
const GUILDS = ['None', 'Flameborn', 'Frostveil'];

function expToNextLevel(level) {
  // 32-bit integer arithmetic with truncating division, as the client computes it.
  return Math.trunc(Math.imul(Math.imul(50 * level - 150 | 0, level) + 400 | 0, level) / 3);
}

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

module.exports = { PROFS, GUILDS, expToNextLevel, levelOf, maxHp };
