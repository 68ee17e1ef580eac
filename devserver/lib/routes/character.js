'use strict';
// Characters: creation, listing, loading, deletion, one save path per part of a character,
// the depot, the daily merchant, token-store limits, the idle-battle claim and opponents.
const { ok, badRequest, notFound, conflict } = require('../envelope');
const { checkBody, arrayOf, oneOf, addInt32 } = require('../validate');
const { MAX_EXP } = require('../formulas');
const { newId } = require('../state');
const R = require('../records');
const { characterOf: findCharacter, pageOf, pageSlice, shuffled } = require('./common');

const DEPOT_PAGE_SIZE = 20;
// Gold, star and sun coins: gold is carried, never stored.
const COIN_IDS = new Set([2148, 2152, 2160]);
// Idle time is paid for at most this long away.
const MAX_IDLE_SECONDS = 12 * 60 * 60;

const utcDay = (date = new Date()) => date.toISOString().slice(0, 10);

function nextUtcMidnight(now = new Date()) {
  const next = new Date(now);
  next.setUTCHours(24, 0, 0, 0);
  return next;
}

function humanDuration(totalSeconds) {
  const hours = Math.floor(totalSeconds / 3600);
  const minutes = Math.floor((totalSeconds % 3600) / 60);
  const seconds = totalSeconds % 60;
  if (hours > 0) return `${hours}h ${minutes}m ${seconds}s`;
  if (minutes > 0) return `${minutes}m ${seconds}s`;
  return `${seconds}s`;
}

// Two depot stacks are one when everything but the quantity agrees.
function sameStack(a, b) {
  return a.itemId === b.itemId && a.charges === b.charges && a.isUsedByCharges === b.isUsedByCharges &&
    a.socketId === b.socketId && a.socketCharges === b.socketCharges && a.rarity === b.rarity &&
    (a.rarityEffect ?? '') === (b.rarityEffect ?? '');
}

function addToDepot(character, item) {
  const stack = character.depot.find((s) => sameStack(s, item));
  if (stack) stack.qty = addInt32(stack.qty, item.qty); else character.depot.push({ ...item });
}

function install(app, ctx) {
  const { state } = ctx;

  const characterOf = (id) => findCharacter(state, id);

  // A save: check the body, find its character, let `apply` change the record.
  const save = (route, shape, apply) => {
    app.post(`/character/${route}`, (req, res) => {
      const body = checkBody(req.body, { characterId: 'id', ...shape });
      const character = characterOf(body.characterId);
      apply(character.record, body, character);
      ok(res, null);
    });
  };

  app.post('/character/create', (req, res) => {
    const body = checkBody(req.body, {
      characterName: 'string', accountId: 'id', prof: oneOf(R.CREATABLE_PROFS), hairIndex: 'int', hairColorIndex: 'int',
      currentHp: 'int', currentMana: 'int',
    });
    if (body.characterName.length < 4 || body.characterName.length > 20) {
      throw badRequest('Character name must be between 4 and 20 characters long.');
    }
    if (!state.account(body.accountId)) throw notFound(`Account not found: ${body.accountId}`);
    const id = newId();
    const character = {
      accountId: body.accountId,
      createdAt: new Date().toISOString(),
      lastActiveAt: null,
      lastIdleClaimAt: new Date().toISOString(),
      record: R.newSaveData(id, body),
      depot: [],
      dailyMerchant: null,
      storeBought: null,
    };
    state.characters.push(character);
    ok(res, R.summary(character));
  });

  app.post('/character/characters-list', (req, res) => {
    const body = checkBody(req.body, { accountId: 'id' });
    if (!state.account(body.accountId)) throw notFound(`Account not found: ${body.accountId}`);
    ok(res, state.characters.filter((c) => c.accountId === body.accountId).map(R.summary));
  });

  // The daily chain starts anew each UTC day: a load on a later day than the chain's last save
  // hands out a chain not started, which the client then starts.
  const newDailyChain = (character) => {
    character.record.playerDailyTask = { currentTask: 'None', isDailyCompleted: false, progressCurrent: 0, progressMax: 0 };
    character.dailyTaskDay = null;
  };

  app.get('/character/get-character/:id', (req, res) => {
    const character = characterOf(req.params.id);
    if (character.dailyTaskDay && character.dailyTaskDay < utcDay()) newDailyChain(character);
    ok(res, character.record);
  });

  // Test hook: the next day at once for one character.
  app.post('/test/new-day', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    newDailyChain(characterOf(body.characterId));
    ok(res, null);
  });

  app.delete('/character/delete/:id', (req, res) => {
    const character = characterOf(req.params.id);
    state.characters.splice(state.characters.indexOf(character), 1);
    state.playerStores = state.playerStores.filter((s) => s.characterId !== req.params.id);
    ok(res, null);
  });

  app.post('/character/inventory-update', (req, res) => {
    const body = checkBody(req.body, R.inventoryEntity);
    characterOf(body.characterId).record.playerInventory = R.readInventory(body);
    ok(res, null);
  });

  save('timer-update', { timeEntries: arrayOf(R.timeEntry) }, (r, b) => {
    r.timeEntry = b.timeEntries.map(({ key, time }) => ({ key, time }));
  });
  save('tavern-update', { playerTavern: R.tavern }, (r, b) => {
    const t = b.playerTavern;
    r.playerTavern = {
      questStartTimeTicks: t.questStartTimeTicks, expReward: t.expReward, questTypeValue: t.questTypeValue,
      rewardValue: t.rewardValue, points: t.points, soulPointsReward: t.soulPointsReward,
      QuestStartTime: t.QuestStartTime ?? R.NO_QUEST_TIME, QuestType: t.QuestType ?? t.questTypeValue,
    };
  });
  save('battle-config-update', {
    isAutoAttack: 'bool', isIdleDash: 'bool', isIdleFaceOff: 'bool', idleHealThreshold: 'int', activeBattleBar: 'int',
    autoDungeonExplore: 'bool', isIdleLoot: 'bool',
  }, (r, b) => {
    r.isAutoAttack = b.isAutoAttack;
    r.playerBattleConfig = {
      isAutoAttack: b.isAutoAttack, isIdleDash: b.isIdleDash, isIdleFaceOff: b.isIdleFaceOff, isIdleLoot: b.isIdleLoot,
      idleHealThreshold: b.idleHealThreshold, activeBattleBar: b.activeBattleBar, autoDungeonExplore: b.autoDungeonExplore,
    };
  });
  save('daily-task-update', { dailyTask: R.dailyTask }, (r, b, character) => {
    character.dailyTaskDay = utcDay();
    const d = b.dailyTask;
    r.playerDailyTask = { currentTask: d.currentTask, isDailyCompleted: d.isDailyCompleted,
      progressCurrent: d.progressCurrent, progressMax: d.progressMax };
  });
  save('hunting-task-update', { huntingTask: R.huntingTask }, (r, b) => {
    const h = b.huntingTask;
    r.playerHuntingTask = { taskId: h.taskId, currentCount: h.currentCount, targetCount: h.targetCount,
      targetName: h.targetName ?? '' };
  });
  save('quest-log-update', { completedQuests: arrayOf(R.completedQuest) }, (r, b) => {
    r.complatedQuest = b.completedQuests.map(({ questId, stageIndex }) => ({ questId, stageIndex }));
  });
  save('battle-bar-update', { items: arrayOf(R.battleBarItem) }, (r, b) => {
    r.battleBarItems = b.items.map(({ itemId, spellName, barId }) => ({ itemId, spellName: spellName ?? null, barId }));
  });
  const skillKeys = ['club', 'sword', 'distance', 'axe', 'shielding', 'magic', 'magicHits', 'swordHits', 'clubHits',
    'axeHits', 'distanceHits', 'shieldingHits'];
  save('skills-update', Object.fromEntries(skillKeys.map((k) => [k, 'int'])), (r, b) => {
    // The fist level is never sent; it keeps its stored value.
    for (const key of skillKeys) r.skills[key] = b[key];
  });
  save('collect-task-update', { collectTask: R.collectTask }, (r, b) => {
    const c = b.collectTask;
    const items = (list) => (list === null || list === undefined ? list ?? null : list.map(({ itemName, qty }) => ({ itemName, qty })));
    r.playerCollectTask = { isActive: c.isActive, items: items(c.items), goldReward: c.goldReward, expReward: c.expReward,
      itemsRewards: items(c.itemsRewards) };
  });
  save('map-progression-update', { completedMaps: arrayOf('string') }, (r, b) => {
    r.playerMapProgression = { completedMaps: [...b.completedMaps] };
  });
  save('spells-update', { spells: arrayOf(R.spellEntity) }, (r, b) => {
    r.spells = b.spells.map(({ spellName }) => ({ spellName }));
  });
  const baseKeys = ['hairIndex', 'hairColorIndex', 'exp', 'currentHp', 'currentMana', 'feedTime', 'expBoostTime',
    'expeditionBoostTime', 'soulPoints', 'tokens', 'lastLocation'];
  save('base-update', Object.fromEntries(baseKeys.map((k) => [k, 'int'])), (r, b) => {
    if (b.exp > MAX_EXP) throw badRequest(`Invalid request: body.exp must be at most ${MAX_EXP}`);
    for (const key of baseKeys) r[key] = b[key];
  });
  save('last-location-update', { lastLocation: 'int' }, (r, b) => { r.lastLocation = b.lastLocation; });
  save('tutorial-step', { tutorialStep: oneOf(R.TUTORIAL_STEPS) }, (r, b) => { r.tutorialStep = b.tutorialStep; });
  save('party-id', { partyId: 'string' }, (r, b) => { r.partyId = b.partyId; });

  app.post('/character/last-active', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(body.characterId);
    character.lastActiveAt = new Date().toISOString();
    ok(res, state.characters.filter((c) => c.accountId === character.accountId).map(R.summary));
  });

  // Daily merchant: an offer lasts until the next UTC midnight; a post within that time
  // replaces the goods and keeps the renewal time.
  app.post('/character/daily-merchant-update', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id', dailyMerchant: arrayOf('string') });
    // Four recipes and four pieces of equipment at most.
    if (body.dailyMerchant.length > 8) throw badRequest('Invalid request: body.dailyMerchant holds more than 8 names');
    const character = characterOf(body.characterId);
    const current = character.dailyMerchant;
    const refreshAt = current && Date.parse(current.refreshAt) > Date.now() ? current.refreshAt : nextUtcMidnight().toISOString();
    character.dailyMerchant = { dailyMerchant: [...body.dailyMerchant], refreshAt };
    ok(res, null);
  });

  app.get('/character/daily-merchant/:id', (req, res) => {
    const character = characterOf(req.params.id);
    const offer = character.dailyMerchant;
    // No record once the offer has expired: the client then rolls and posts a new one.
    if (!offer || Date.parse(offer.refreshAt) <= Date.now()) return ok(res, null);
    ok(res, { characterId: character.record.id, dailyMerchant: offer.dailyMerchant, refreshAt: offer.refreshAt });
  });

  // Token-store purchases are counted per UTC day.
  const todaysPurchases = (character) => {
    const today = utcDay();
    if (!character.storeBought || character.storeBought.day !== today) character.storeBought = { day: today, items: [] };
    return character.storeBought.items;
  };

  app.post('/character/store-bought', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id', itemId: 'int' });
    const items = todaysPurchases(characterOf(body.characterId));
    const entry = items.find((i) => i.itemId === body.itemId);
    if (entry) entry.totalBought = addInt32(entry.totalBought, 1); else items.push({ itemId: body.itemId, totalBought: 1 });
    ok(res, null);
  });

  app.get('/character/daily-store-limit/:id', (req, res) => {
    const items = todaysPurchases(characterOf(req.params.id));
    ok(res, { items: items.map(({ itemId, totalBought }) => ({ itemId, totalBought })) });
  });

  app.post('/character/depot/add', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id', eqItemSaveData: R.eqItem });
    const character = characterOf(body.characterId);
    const item = R.cleanEqItem(body.eqItemSaveData);
    if (item.qty <= 0) throw badRequest('Invalid request: body.eqItemSaveData.qty must be at least 1');
    if (COIN_IDS.has(item.itemId)) throw badRequest('You cannot add gold to depot.');
    addToDepot(character, item);
    ok(res, null);
  });

  app.post('/character/depot/get', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id', eqItemSaveData: R.eqItem, totalItemQty: 'int' });
    const character = characterOf(body.characterId);
    const item = R.cleanEqItem(body.eqItemSaveData);
    if (item.qty <= 0) throw badRequest('Invalid request: body.eqItemSaveData.qty must be at least 1');
    const stack = character.depot.find((s) => sameStack(s, item));
    if (!stack) throw notFound('No such item in the depot.');
    if (stack.qty < item.qty) throw badRequest(`The depot holds only ${stack.qty} of that item.`);
    stack.qty -= item.qty;
    if (stack.qty === 0) character.depot.splice(character.depot.indexOf(stack), 1);
    ok(res, null);
  });

  app.get('/character/depot/:id/:page', (req, res) => {
    const character = characterOf(req.params.id);
    const page = pageOf(req.params.page);
    ok(res, { items: pageSlice(character.depot, page, DEPOT_PAGE_SIZE), totalCount: character.depot.length });
  });

  // Test hook: the character's next claim answers exactly this, once.
  const forcedClaims = new Map();
  app.post('/test/idle-claim', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id', rewardSeconds: 'int?', success: 'bool?' });
    const success = body.success !== false;
    if (success && (body.rewardSeconds === undefined || body.rewardSeconds === null)) {
      throw badRequest('Invalid request: body.rewardSeconds is required unless success is false');
    }
    characterOf(body.characterId);
    forcedClaims.set(body.characterId, { success, rewardSeconds: body.rewardSeconds });
    ok(res, null);
  });

  // Pays for the time since the last claim (or since the character was made), capped.
  app.post('/character/claim-idle-battle-timer', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(body.characterId);
    const now = Date.now();
    const forced = forcedClaims.get(body.characterId);
    if (forced) {
      forcedClaims.delete(body.characterId);
      // A refusal pays nothing and leaves the time away where it was.
      if (!forced.success) throw conflict('The idle time cannot be claimed now.');
      character.lastIdleClaimAt = new Date(now).toISOString();
      ok(res, { rewardSeconds: forced.rewardSeconds, humanReadableTimePassed: humanDuration(Math.max(0, forced.rewardSeconds)) });
      return;
    }
    const since = Date.parse(character.lastIdleClaimAt || character.createdAt);
    const passed = Math.max(0, Math.floor((now - (Number.isNaN(since) ? now : since)) / 1000));
    character.lastIdleClaimAt = new Date(now).toISOString();
    ok(res, { rewardSeconds: Math.min(passed, MAX_IDLE_SECONDS), humanReadableTimePassed: humanDuration(passed) });
  });

  app.post('/character/get-players-between-exp', (req, res) => {
    const body = checkBody(req.body, { instigatorId: 'id', lowExp: 'int', highExp: 'int', maxCount: 'int' });
    const found = state.characters.filter((c) => c.record.id !== body.instigatorId && c.record.exp >= body.lowExp &&
      c.record.exp <= body.highExp);
    ok(res, shuffled(found).slice(0, Math.max(0, body.maxCount)).map(R.summary));
  });
}

module.exports = { install, DEPOT_PAGE_SIZE, MAX_IDLE_SECONDS, humanDuration, addToDepot };
