'use strict';
// Whatever one player posts, every stored number stays within what the client reads (32-bit
// fields, 64-bit fields, experience whose level the client computes), so no player can make
// another's records unreadable.
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const INT32_MAX = 2147483647;
const SEED = { accounts: [{ id: 'acc1', login: 'alice', password: 'secret1' }] };
const maxStack = (qty) => ({ itemId: 7, qty, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0,
  rarity: 0, rarityEffect: '' });

async function createCharacter(server) {
  const reply = await post(server, 'character/create', { characterName: 'Alice', accountId: 'acc1', prof: 'Knight',
    hairIndex: 2, hairColorIndex: 5, currentHp: 160, currentMana: 55 });
  assert.equal(reply.status, 200, JSON.stringify(reply.body));
  return reply.body.data;
}

test('war points and depot stacks saturate at the 32-bit maximum', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server);
    const war = { guild: 'Flameborn', warPoints: INT32_MAX, instigatorId: id, allies: [], enemies: [], isWin: true };
    for (let i = 0; i < 2; i++) assert.equal((await post(server, 'guild/guild-war-result', war)).status, 200);
    assert.equal((await get(server, 'guild/war-points')).body.data.Flameborn, INT32_MAX);
    assert.equal((await get(server, `character/get-character/${id}`)).body.data.warPoints, INT32_MAX);
    const list = await post(server, 'character/characters-list', { accountId: 'acc1' });
    assert.equal(list.body.data[0].warPoints, INT32_MAX);

    for (let i = 0; i < 2; i++) {
      const add = await post(server, 'character/depot/add', { characterId: id, eqItemSaveData: maxStack(INT32_MAX) });
      assert.equal(add.status, 200, JSON.stringify(add.body));
    }
    const depot = (await get(server, `character/depot/${id}/1`)).body.data;
    assert.deepEqual(JSON.stringify(depot).match(/"qty":\d+/g), [`"qty":${INT32_MAX}`]);
  } finally {
    await server.close();
  }
});

test('a store\'s earnings stop at the 32-bit maximum, paid and reported alike', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server);
    const listing = { itemId: 2400, charges: 0, qty: 2, price: INT32_MAX, socketId: 0, socketCharges: 0, rarity: 0,
      rarityEffect: '', qtySold: 0 };
    assert.equal((await post(server, 'player-store/store', { itemEntity: listing, characterId: id })).status, 200);
    assert.equal((await post(server, 'player-store/buy', { itemEntity: listing, characterId: id })).status, 200);
    const claim = await post(server, 'player-store/claim', { characterId: id });
    assert.equal(claim.status, 200);
    assert.equal(claim.body.data.totalGold, INT32_MAX);
  } finally {
    await server.close();
  }
});

test('numbers past their field\'s range are refused with a failure envelope', async () => {
  const server = await withServer(SEED);
  try {
    const { id } = await createCharacter(server);
    const base = { characterId: id, hairIndex: 0, hairColorIndex: 0, currentHp: 1, currentMana: 1, feedTime: 0,
      expBoostTime: 0, expeditionBoostTime: 0, soulPoints: 0, tokens: 0, lastLocation: 0 };
    const raw = async (path, text) => {
      const reply = await fetch(`${server.base}/${path}`, { method: 'POST', headers: { 'Content-Type': 'application/json' },
        body: text });
      return { status: reply.status, body: await reply.json() };
    };
    const tavern = (ticks) => `{"characterId":"${id}","playerTavern":{"questStartTimeTicks":${ticks},"expReward":1,` +
      '"questTypeValue":2,"rewardValue":3,"points":4,"soulPointsReward":5,"QuestStartTime":"2024-01-01T00:00:00Z","QuestType":2}}';
    const cases = [
      ['32-bit field past the maximum', () => post(server, 'character/base-update', { ...base, exp: 0, tokens: INT32_MAX + 1 }), 400],
      ['experience past the top level', () => post(server, 'character/base-update', { ...base, exp: 714612601 }), 400],
      ['experience of the top level', () => post(server, 'character/base-update', { ...base, exp: 714612600 }), 200],
      ['64-bit field past 64 bits', () => raw('character/tavern-update', tavern('9223372036854775808')), 400],
      ['64-bit field far past 64 bits', () => raw('character/tavern-update', tavern('1e300')), 400],
      ['64-bit field at its maximum', () => raw('character/tavern-update', tavern('9223372036854775807')), 200],
    ];
    for (const [name, send, status] of cases) {
      const reply = await send();
      assert.equal(reply.status, status, name);
      assert.equal(reply.body.success, status === 200, name);
    }
    const saved = (await get(server, `character/get-character/${id}`)).body.data;
    assert.equal(saved.exp, 714612600);
  } finally {
    await server.close();
  }
});
