'use strict';
// The records the client exchanges with the server: their body shapes (for validation), the
// empty parts of a new character, and the summary and read forms the client expects back.
const { record, arrayOf, nullable, oneOf } = require('./validate');
const { PROFS, GUILDS, maxHp } = require('./formulas');

const CREATABLE_PROFS = ['Knight', 'Archer', 'Druid', 'Sorcerer'];
const TUTORIAL_STEPS = ['None', 'FirstScreen', 'PassedSwipeWorld', 'TutorialExpeditionWasDisplayed',
  'TutorialClassWasDisplayed', 'PassedFirstExpedition'];
const DAILY_TASK_TYPES = ['None', 'Expedition', 'Crafting', 'Tavern', 'Loot'];
const SLOTS = ['helmet', 'armor', 'legs', 'boots', 'ring', 'amulet', 'weapon', 'shield', 'ammo'];
// The start of year 1: what a tavern with no quest carries as its start time.
const NO_QUEST_TIME = '0001-01-01T00:00:00.0000000';

const eqItem = record({
  itemId: 'int', qty: 'int', charges: 'int', isUsedByCharges: 'bool', socketId: 'int', socketCharges: 'int',
  rarity: 'int', rarityEffect: 'string?',
});
const timeEntry = record({ key: 'string', time: 'string' });
const battleBarItem = record({ itemId: 'int', spellName: 'string?', barId: 'int' });
const spellEntity = record({ spellName: 'string' });
const completedQuest = record({ questId: 'int', stageIndex: 'int' });
const collectItem = record({ itemName: 'string?', qty: 'int' });
const tavern = record({
  questStartTimeTicks: 'int64', expReward: 'int', questTypeValue: 'int', rewardValue: 'int', points: 'int',
  soulPointsReward: 'int', QuestStartTime: 'string?', QuestType: 'int?',
});
const huntingTask = record({ taskId: 'int', currentCount: 'int', targetCount: 'int', targetName: 'string?' });
const dailyTask = record({
  currentTask: oneOf(DAILY_TASK_TYPES), isDailyCompleted: 'bool', progressCurrent: 'int', progressMax: 'int',
});
const collectTask = record({
  isActive: 'bool', items: nullable(arrayOf(collectItem)), goldReward: 'int', expReward: 'int',
  itemsRewards: nullable(arrayOf(collectItem)),
});
const inventoryEntity = {
  characterId: 'id',
  ...Object.fromEntries(SLOTS.map((slot) => [`${slot}EqItem`, nullable(eqItem)])),
  items: arrayOf(eqItem),
};
const storeItem = record({
  itemId: 'int', charges: 'int', qty: 'int', price: 'int', socketId: 'int', socketCharges: 'int', rarity: 'int',
  rarityEffect: 'string?', qtySold: 'int?',
});

function cleanEqItem(item) {
  if (!item) return null;
  return {
    itemId: item.itemId, qty: item.qty, charges: item.charges, isUsedByCharges: item.isUsedByCharges,
    socketId: item.socketId, socketCharges: item.socketCharges, rarity: item.rarity, rarityEffect: item.rarityEffect ?? '',
  };
}

// Posted inventories use "<slot>EqItem" keys; the read form uses the bare slot names.
function readInventory(posted) {
  const out = { characterId: posted.characterId };
  for (const slot of SLOTS) out[slot] = cleanEqItem(posted[`${slot}EqItem`]);
  out.items = posted.items.map(cleanEqItem);
  return out;
}

function emptyInventory(characterId) {
  const out = { characterId };
  for (const slot of SLOTS) out[slot] = null;
  out.items = [];
  return out;
}

function emptySkills() {
  return { magic: 0, fist: 0, club: 0, sword: 0, axe: 0, distance: 0, shielding: 0, magicHits: 0, swordHits: 0,
    clubHits: 0, axeHits: 0, distanceHits: 0, shieldingHits: 0 };
}

// The character as "get-character" returns it: every part present, so the client's loader
// never meets a missing one.
function newSaveData(id, body) {
  return {
    id,
    characterName: body.characterName,
    partyId: '',
    prof: body.prof,
    tutorialStep: 'FirstScreen',
    gender: '',
    hairIndex: body.hairIndex ?? 0,
    hairColorIndex: body.hairColorIndex ?? 0,
    exp: 0,
    currentHp: body.currentHp ?? 0,
    currentMana: body.currentMana ?? 0,
    feedTime: 0,
    expBoostTime: 0,
    expeditionBoostTime: 0,
    soulPoints: 0,
    tokens: 0,
    warPoints: 0,
    guild: 'None',
    // A new character starts outside the guild castle, at the first location of the world.
    lastLocation: 1,
    isAutoAttack: false,
    skills: emptySkills(),
    battleBarItems: [],
    spells: [],
    playerInventory: emptyInventory(id),
    playerTavern: { questStartTimeTicks: 0, expReward: 0, questTypeValue: 0, rewardValue: 0, points: 0,
      soulPointsReward: 0, QuestStartTime: NO_QUEST_TIME, QuestType: 0 },
    complatedQuest: [],
    timeEntry: [],
    playerHuntingTask: { taskId: 0, currentCount: 0, targetCount: 0, targetName: '' },
    playerMapProgression: { completedMaps: [] },
    playerDailyTask: { currentTask: 'None', isDailyCompleted: false, progressCurrent: 0, progressMax: 0 },
    playerCollectTask: { isActive: false, items: [], goldReward: 0, expReward: 0, itemsRewards: [] },
    playerBattleConfig: { isAutoAttack: false, isIdleDash: false, isIdleFaceOff: false, isIdleLoot: false,
      idleHealThreshold: 0, activeBattleBar: 0, autoDungeonExplore: false },
  };
}

// Seeds may give only some parts of a character; the rest is what a new character has.
function completeSaveData(id, partial) {
  const base = newSaveData(id, { characterName: partial.characterName ?? '', prof: partial.prof ?? 'Knight' });
  const out = { ...base, ...partial, id };
  for (const key of ['skills', 'playerTavern', 'playerHuntingTask', 'playerMapProgression', 'playerDailyTask',
    'playerCollectTask', 'playerBattleConfig']) {
    out[key] = { ...base[key], ...(partial[key] || {}) };
  }
  out.playerInventory = { ...emptyInventory(id), ...(partial.playerInventory || {}), characterId: id };
  return out;
}

// The summary ("CharacterEntity") of a stored character.
function summary(character) {
  const r = character.record;
  return {
    id: r.id,
    characterName: r.characterName,
    partyId: r.partyId ?? '',
    isMultiplayerPlayer: false,
    prof: r.prof,
    exp: r.exp,
    warPoints: r.warPoints,
    hairIndex: r.hairIndex,
    hairColorIndex: r.hairColorIndex,
    playerInventory: r.playerInventory,
    battleBarItems: (r.battleBarItems || []).filter((b) => b.itemId > 0 || (typeof b.spellName === 'string' && b.spellName.length >= 2)),
    skills: r.skills,
    guild: r.guild,
    currentHp: r.currentHp,
    maxHp: maxHp(r.prof, r.exp),
    position: { x: 0, y: 0, z: 0 },
  };
}

module.exports = {
  PROFS, GUILDS, CREATABLE_PROFS, TUTORIAL_STEPS, DAILY_TASK_TYPES, SLOTS, NO_QUEST_TIME,
  eqItem, timeEntry, battleBarItem, spellEntity, completedQuest, collectItem, tavern, huntingTask, dailyTask,
  collectTask, inventoryEntity, storeItem,
  cleanEqItem, readInventory, emptyInventory, newSaveData, completeSaveData, summary,
};
