'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const SEED = { accounts: [{ id: 'acc1', login: 'alice', password: 'secret1' }, { id: 'acc2', login: 'bob', password: 'secret2' }] };
const stack = (itemId, qty, extra = {}) => ({ itemId, qty, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0,
  rarity: 0, rarityEffect: '', ...extra });

async function createCharacter(server, name, accountId = 'acc1', prof = 'Knight') {
  const reply = await post(server, 'character/create', { characterName: name, accountId, prof, hairIndex: 2,
    hairColorIndex: 5, currentHp: 160, currentMana: 55 });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  return reply.body.data;
}

test('a created character is complete, listed per account and deleted', async () => {
  const server = await withServer(SEED);
  try {
    const made = await createCharacter(server, 'Alice');
    assert.equal(made.characterName, 'Alice');
    assert.equal(made.maxHp, 160);
    await createCharacter(server, 'Bobby', 'acc2', 'Druid');

    const list = await post(server, 'character/characters-list', { accountId: 'acc1' });
    assert.deepEqual(list.body.data.map((c) => c.characterName), ['Alice']);

    const loaded = (await get(server, `character/get-character/${made.id}`)).body.data;
    assert.equal(loaded.tutorialStep, 'FirstScreen');
    assert.equal(loaded.guild, 'None');
    assert.deepEqual(loaded.playerInventory.items, []);
    assert.equal(loaded.playerInventory.helmet, null);
    for (const part of ['skills', 'playerTavern', 'playerHuntingTask', 'playerMapProgression', 'playerDailyTask',
      'playerCollectTask', 'playerBattleConfig']) {
      assert.equal(typeof loaded[part], 'object', part);
    }
    for (const list of ['battleBarItems', 'spells', 'complatedQuest', 'timeEntry']) assert.ok(Array.isArray(loaded[list]), list);

    const del = await fetch(`${server.base}/character/delete/${made.id}`, { method: 'DELETE' });
    assert.equal(del.status, 200);
    assert.equal((await get(server, `character/get-character/${made.id}`)).status, 404);
    assert.equal((await fetch(`${server.base}/character/delete/${made.id}`, { method: 'DELETE' })).status, 404);
  } finally {
    await server.close();
  }
});

test('every save path is read back by get-character', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server, 'Alice');
    const saves = [
      ['inventory-update', { helmetEqItem: null, armorEqItem: stack(2650, 1), legsEqItem: null, bootsEqItem: null,
        ringEqItem: null, amuletEqItem: null, weaponEqItem: stack(2389, 8, { rarity: 2, rarityEffect: 'sharp' }),
        shieldEqItem: null, ammoEqItem: null, items: [stack(2666, 2)] }],
      ['timer-update', { timeEntries: [{ key: 'collect_task', time: '2030-01-02T03:04:05.0000000+00:00' }] }],
      ['battle-config-update', { isAutoAttack: true, isIdleDash: true, isIdleFaceOff: false, idleHealThreshold: 40,
        activeBattleBar: 2, autoDungeonExplore: true, isIdleLoot: true }],
      ['daily-task-update', { dailyTask: { currentTask: 'Crafting', isDailyCompleted: false, progressCurrent: 1, progressMax: 4 } }],
      ['hunting-task-update', { huntingTask: { taskId: 3, currentCount: 1, targetCount: 10, targetName: 'Rat' } }],
      ['quest-log-update', { completedQuests: [{ questId: 7, stageIndex: 99 }] }],
      ['battle-bar-update', { items: [{ itemId: 0, spellName: 'exura', barId: 0 }, { itemId: 0, spellName: null, barId: 1 }] }],
      ['skills-update', { club: 1, sword: 12, distance: 3, axe: 4, shielding: 15, magic: 6, magicHits: 7, swordHits: 8,
        clubHits: 9, axeHits: 10, distanceHits: 11, shieldingHits: 12 }],
      ['collect-task-update', { collectTask: { isActive: true, items: [{ itemName: 'Bone', qty: 3 }], goldReward: 50,
        expReward: 60, itemsRewards: [] } }],
      ['map-progression-update', { completedMaps: ['forest-1', 'forest-2'] }],
      ['spells-update', { spells: [{ spellName: 'exura' }, { spellName: 'utevo lux' }] }],
      ['base-update', { hairIndex: 3, hairColorIndex: 4, exp: 1500, currentHp: 90, currentMana: 20, feedTime: 5,
        expBoostTime: 6, expeditionBoostTime: 7, soulPoints: 50, tokens: 9, lastLocation: 1 }],
      ['last-location-update', { lastLocation: 4 }],
      ['tutorial-step', { tutorialStep: 'PassedSwipeWorld' }],
      ['party-id', { partyId: 'party12345' }],
    ];
    for (const [route, body] of saves) {
      const reply = await post(server, `character/${route}`, { characterId: id, ...body });
      assert.equal(reply.status, 200, `${route}: ${JSON.stringify(reply.body)}`);
    }
    const r = (await get(server, `character/get-character/${id}`)).body.data;
    assert.deepEqual(r.playerInventory.weapon, stack(2389, 8, { rarity: 2, rarityEffect: 'sharp' }));
    assert.equal(r.playerInventory.helmet, null);
    assert.deepEqual(r.playerInventory.items, [stack(2666, 2)]);
    assert.equal(r.playerInventory.weaponEqItem, undefined, 'read form uses bare slot names');
    assert.deepEqual(r.timeEntry, [{ key: 'collect_task', time: '2030-01-02T03:04:05.0000000+00:00' }]);
    assert.deepEqual(r.playerBattleConfig, { isAutoAttack: true, isIdleDash: true, isIdleFaceOff: false, isIdleLoot: true,
      idleHealThreshold: 40, activeBattleBar: 2, autoDungeonExplore: true });
    assert.equal(r.playerDailyTask.currentTask, 'Crafting');
    assert.equal(r.playerHuntingTask.targetName, 'Rat');
    assert.deepEqual(r.complatedQuest, [{ questId: 7, stageIndex: 99 }]);
    assert.deepEqual(r.battleBarItems[1], { itemId: 0, spellName: null, barId: 1 });
    assert.equal(r.skills.sword, 12);
    assert.equal(r.skills.fist, 0);
    assert.deepEqual(r.playerCollectTask.items, [{ itemName: 'Bone', qty: 3 }]);
    assert.deepEqual(r.playerMapProgression.completedMaps, ['forest-1', 'forest-2']);
    assert.deepEqual(r.spells.map((s) => s.spellName), ['exura', 'utevo lux']);
    assert.equal(r.exp, 1500);
    assert.equal(r.lastLocation, 4);
    assert.equal(r.tutorialStep, 'PassedSwipeWorld');
    assert.equal(r.partyId, 'party12345');
  } finally {
    await server.close();
  }
});

test('tavern tick counts keep every digit', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server, 'Alice');
    const ticks = '638400000000000001';
    const body = `{"characterId":"${id}","playerTavern":{"questStartTimeTicks":${ticks},"expReward":1,"questTypeValue":2,` +
      '"rewardValue":3,"points":4,"soulPointsReward":5,"QuestStartTime":"2024-01-01T00:00:00.0000001+00:00","QuestType":2}}';
    const reply = await fetch(`${server.base}/character/tavern-update`, { method: 'POST',
      headers: { 'Content-Type': 'application/json' }, body });
    assert.equal(reply.status, 200);
    const text = await (await fetch(`${server.base}/character/get-character/${id}`)).text();
    assert.match(text, new RegExp(`"questStartTimeTicks":${ticks}[,}]`));
  } finally {
    await server.close();
  }
});

test('saves with a wrong body are refused and change nothing', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server, 'Alice');
    const cases = [
      ['base-update', { characterId: id, exp: '100' }],
      ['skills-update', { characterId: id }],
      ['daily-task-update', { characterId: id, dailyTask: { currentTask: 2, isDailyCompleted: false, progressCurrent: 0, progressMax: 1 } }],
      ['tutorial-step', { characterId: id, tutorialStep: 'Nope' }],
      ['inventory-update', { characterId: id, items: [stack(1, 1)] }],
      ['battle-bar-update', { characterId: id, items: [{ itemId: 1.5, spellName: null, barId: 0 }] }],
      ['party-id', { characterId: id, partyId: null }],
      ['last-location-update', { lastLocation: 2 }],
    ];
    for (const [route, body] of cases) {
      const reply = await post(server, `character/${route}`, body);
      assert.equal(reply.status, 400, route);
      assert.equal(reply.body.success, false, route);
    }
    assert.equal((await post(server, 'character/base-update', { characterId: 'nobody', hairIndex: 1, hairColorIndex: 1,
      exp: 1, currentHp: 1, currentMana: 1, feedTime: 1, expBoostTime: 1, expeditionBoostTime: 1, soulPoints: 1, tokens: 1,
      lastLocation: 1 })).status, 404);
    const r = (await get(server, `character/get-character/${id}`)).body.data;
    assert.equal(r.exp, 0);
    assert.equal(r.tutorialStep, 'FirstScreen');
    assert.equal(r.playerInventory.armor, null);
  } finally {
    await server.close();
  }
});

test('depot merges stacks, pages by twenty and refuses taking more than it holds', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server, 'Alice');
    const add = (item) => post(server, 'character/depot/add', { characterId: id, eqItemSaveData: item });
    for (let i = 0; i < 25; i++) assert.equal((await add(stack(3000 + i, 1))).status, 200);
    await add(stack(3000, 4));
    await add(stack(3000, 1, { rarity: 1 }));
    const page1 = (await get(server, `character/depot/${id}/1`)).body.data;
    assert.equal(page1.totalCount, 26);
    assert.equal(page1.items.length, 20);
    assert.equal(page1.items[0].qty, 5);
    assert.equal((await get(server, `character/depot/${id}/2`)).body.data.items.length, 6);
    assert.equal((await get(server, `character/depot/${id}/0`)).status, 400);

    const take = (item, totalItemQty) => post(server, 'character/depot/get', { characterId: id, eqItemSaveData: item, totalItemQty });
    assert.equal((await take(stack(3000, 6), 5)).status, 400);
    assert.equal((await take(stack(9999, 1), 1)).status, 404);
    assert.equal((await take(stack(3000, 5), 5)).status, 200);
    const after = (await get(server, `character/depot/${id}/1`)).body.data;
    assert.equal(after.totalCount, 25);
    assert.ok(!after.items.some((s) => s.itemId === 3000 && s.rarity === 0));
  } finally {
    await server.close();
  }
});

test('depot refuses every coin with the gold message and stores nothing', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server, 'Alice');
    for (const coin of [2148, 2152, 2160]) {
      const reply = await post(server, 'character/depot/add', { characterId: id, eqItemSaveData: stack(coin, 5) });
      assert.equal(reply.status, 400, String(coin));
      assert.deepEqual(reply.body, { success: false, message: 'You cannot add gold to depot.', data: null });
    }
    assert.equal((await post(server, 'character/depot/add', { characterId: id, eqItemSaveData: stack(2147, 5) })).status, 200);
    const page = (await get(server, `character/depot/${id}/1`)).body.data;
    assert.deepEqual(page.items.map((s) => s.itemId), [2147]);
  } finally {
    await server.close();
  }
});

test('daily merchant, store limits, idle claim, opponents and guild assignment', async () => {
  const server = await withServer(SEED);
  try {
    const alice = await createCharacter(server, 'Alice');
    const bobby = await createCharacter(server, 'Bobby', 'acc2');
    const carol = await createCharacter(server, 'Carol', 'acc2');

    assert.equal((await get(server, `character/daily-merchant/${alice.id}`)).body.data, null);
    await post(server, 'character/daily-merchant-update', { characterId: alice.id, dailyMerchant: ['Sword', 'Axe'] });
    const offer = (await get(server, `character/daily-merchant/${alice.id}`)).body.data;
    assert.deepEqual(offer.dailyMerchant, ['Sword', 'Axe']);
    assert.ok(Date.parse(offer.refreshAt) > Date.now());
    await post(server, 'character/daily-merchant-update', { characterId: alice.id, dailyMerchant: ['Axe'] });
    const after = (await get(server, `character/daily-merchant/${alice.id}`)).body.data;
    assert.deepEqual(after.dailyMerchant, ['Axe']);
    assert.equal(after.refreshAt, offer.refreshAt);
    const nine = ['a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'];
    const refused = await post(server, 'character/daily-merchant-update', { characterId: alice.id, dailyMerchant: nine });
    assert.equal(refused.body.success, false);
    assert.deepEqual((await get(server, `character/daily-merchant/${alice.id}`)).body.data.dailyMerchant, ['Axe']);

    await post(server, 'character/store-bought', { characterId: alice.id, itemId: 12 });
    await post(server, 'character/store-bought', { characterId: alice.id, itemId: 12 });
    await post(server, 'character/store-bought', { characterId: alice.id, itemId: 13 });
    assert.deepEqual((await get(server, `character/daily-store-limit/${alice.id}`)).body.data,
      { items: [{ itemId: 12, totalBought: 2 }, { itemId: 13, totalBought: 1 }] });
    assert.deepEqual((await get(server, `character/daily-store-limit/${bobby.id}`)).body.data, { items: [] });

    const claim = (await post(server, 'character/claim-idle-battle-timer', { characterId: alice.id })).body.data;
    assert.equal(typeof claim.rewardSeconds, 'number');
    assert.equal(typeof claim.humanReadableTimePassed, 'string');

    const base = { hairIndex: 0, hairColorIndex: 0, currentHp: 1, currentMana: 1, feedTime: 0, expBoostTime: 0,
      expeditionBoostTime: 0, soulPoints: 0, tokens: 0, lastLocation: 0 };
    await post(server, 'character/base-update', { characterId: bobby.id, ...base, exp: 500 });
    await post(server, 'character/base-update', { characterId: carol.id, ...base, exp: 5000 });
    const between = await post(server, 'character/get-players-between-exp', { instigatorId: alice.id, lowExp: 0,
      highExp: 1000, maxCount: 5 });
    assert.deepEqual(between.body.data.map((c) => c.characterName), ['Bobby']);

    const assigned = [];
    for (const c of [alice, bobby, carol]) {
      assigned.push((await post(server, 'guild/assign-to-guild', { characterId: c.id })).body.data.result);
    }
    assert.deepEqual(assigned, ['Flameborn', 'Frostveil', 'Flameborn']);
    assert.equal((await post(server, 'guild/assign-to-guild', { characterId: bobby.id })).body.data.result, 'Frostveil');
    assert.equal((await get(server, `character/get-character/${bobby.id}`)).body.data.guild, 'Frostveil');
  } finally {
    await server.close();
  }
});
