'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const SEED = {
  accounts: [{ id: 'acc1', login: 'alice', password: 'secret1', hasBan: true }, { id: 'acc2', login: 'bob', password: 'secret2' }],
  characters: [
    { accountLogin: 'alice', record: { id: 'c1', characterName: 'Alice', prof: 'Knight', exp: 1500, guild: 'Flameborn', lastLocation: 2 } },
    { accountLogin: 'bob', record: { id: 'c2', characterName: 'Bobby', prof: 'Druid', exp: 1600, guild: 'Frostveil', lastLocation: 2 } },
    { accountLogin: 'bob', record: { id: 'c3', characterName: 'Carol', prof: 'Archer', exp: 90000, guild: 'Frostveil', lastLocation: 3 } },
  ],
  guilds: { warPoints: { Flameborn: 10, Frostveil: 7 }, castleOwner: 'Frostveil' },
};
const listing = (qty, extra = {}) => ({ itemId: 2400, charges: 0, qty, price: 150, socketId: 0, socketCharges: 0, rarity: 1,
  rarityEffect: 'keen', qtySold: 0, ...extra });

test('accounts: unique logins, hashed passwords, the login reply and bans', async () => {
  const server = await withServer(SEED);
  try {
    const made = await post(server, 'account/create', { login: 'newbie', password: 'hunter22', email: '' });
    assert.equal(made.status, 200);
    assert.equal(made.body.data.password, undefined);
    assert.equal((await post(server, 'account/create', { login: 'newbie', password: 'other123', email: 'x' })).status, 409);
    for (const body of [{ login: 'abc', password: 'hunter22', email: '' }, { login: 'has space', password: 'hunter22', email: '' },
      { login: 'okname', password: 5, email: '' }]) {
      assert.equal((await post(server, 'account/create', body)).status, 400, JSON.stringify(body));
    }

    const login = await post(server, 'account/login', { login: 'newbie', password: 'hunter22' });
    assert.deepEqual(login.body.data, { id: made.body.data.id, login: 'newbie', password: 'hunter22' });
    assert.equal((await post(server, 'account/login', { login: 'newbie', password: 'wrong' })).status, 401);
    assert.equal((await post(server, 'account/login', { login: 'ghost', password: 'hunter22' })).status, 401);
    assert.equal((await post(server, 'account/login', { login: 'alice', password: 'secret1' })).status, 200);

    assert.equal((await post(server, 'account/has-ban', { accountId: 'acc1' })).body.data.hasBan, true);
    assert.equal((await post(server, 'account/has-ban', { accountId: 'acc2' })).body.data.hasBan, false);
    assert.equal((await post(server, 'account/has-ban', { accountId: 'nobody' })).status, 404);

    const saved = JSON.stringify(server.ctx.state.toDocument());
    assert.ok(!saved.includes('hunter22') && !saved.includes('secret1'), 'no password text is kept');
  } finally {
    await server.close();
  }
});

test('guilds: points, period, members, opponents and war history', async () => {
  const server = await withServer(SEED);
  try {
    assert.deepEqual((await get(server, 'guild/war-points')).body.data, { Flameborn: 10, Frostveil: 7 });
    const war = (await get(server, 'guild/active-gw')).body.data;
    assert.equal(war.gcOwner, 'Frostveil');
    assert.ok(Date.parse(war.startAt) <= Date.now() && Date.now() < Date.parse(war.endAt));

    const details = (await get(server, 'guild/guild-details/Frostveil/1')).body.data;
    assert.equal(details.totalCount, 2);
    assert.deepEqual(details.members.map((m) => m.id), ['c2', 'c3']);
    assert.equal(details.warPoints, 7);
    assert.deepEqual((await get(server, 'guild/guild-details/Frostveil/2')).body.data.members, []);
    assert.equal((await get(server, 'guild/guild-details/None/1')).status, 400);

    const opponents = await post(server, 'guild/guild-opponents', { instigatorId: 'c1', enemyGuild: 'Frostveil', lowExp: 100,
      highExp: 2000, maxCount: 5 });
    assert.deepEqual(opponents.body.data.map((c) => c.id), ['c2']);

    const result = { guild: 'Flameborn', warPoints: 3, instigatorId: 'c1', allies: ['Alice [Lv. 6]'], enemies: ['Bobby [Lv. 6]'],
      isWin: false };
    assert.equal((await post(server, 'guild/guild-war-result', result)).status, 200);
    assert.equal((await post(server, 'guild/guild-war-result', { ...result, guild: 'None' })).status, 400);
    assert.equal((await get(server, 'guild/war-points')).body.data.Flameborn, 13);
    const wars = (await get(server, 'guild/guild-wars/Flameborn/1')).body.data;
    assert.equal(wars.totalCount, 1);
    assert.deepEqual(wars.result[0].enemies, ['Bobby [Lv. 6]']);
    assert.equal(wars.result[0].character.id, 'c1');
    assert.equal(wars.result[0].character.warPoints, 3);
  } finally {
    await server.close();
  }
});

test('pvp: players on a location and stored results', async () => {
  const server = await withServer(SEED);
  try {
    const here = (await post(server, 'character/last-location-players', { instigatorId: 'c1', maxCount: 20, locationIndex: 2 })).body.data;
    assert.equal(here.locationIndex, 2);
    assert.deepEqual(here.players.map((p) => p.id), ['c2']);
    assert.equal((await post(server, 'pvp/set-battle-result', { instigatorId: 'c1', targetId: 'c2', winner: 'c2' })).status, 200);
    assert.equal((await post(server, 'pvp/set-battle-result', { instigatorId: 'c1', targetId: 'c2', winner: 'c3' })).status, 400);
    const results = (await get(server, 'test/pvp-results')).body.data;
    assert.equal(results.length, 1);
    assert.equal(results[0].winner, 'c2');
  } finally {
    await server.close();
  }
});

test('player stores: list, buy, claim to the depot, close with unsold items', async () => {
  const server = await withServer(SEED);
  try {
    assert.equal((await post(server, 'player-store/get-store', { merchantId: 'c1' })).body.data, null);
    for (const [refused, message] of [[listing(1, { price: 0 }), 'The price must be at least 1 gold.'],
      [listing(1, { itemId: 2152 }), 'Gold cannot be sold.']]) {
      const reply = await post(server, 'player-store/store', { itemEntity: refused, characterId: 'c1' });
      assert.equal(reply.status, 400);
      assert.deepEqual(reply.body, { success: false, message, data: null });
    }
    assert.equal((await post(server, 'player-store/get-store', { merchantId: 'c1' })).body.data, null);
    const stored = await post(server, 'player-store/store', { itemEntity: listing(5), characterId: 'c1' });
    assert.equal(stored.status, 200);
    assert.equal(stored.body.data.qtySold, 0);
    await post(server, 'player-store/store', { itemEntity: listing(1, { itemId: 2401, price: 10050 }), characterId: 'c1' });

    const page = (await get(server, 'player-store/1')).body.data;
    assert.equal(page.totalCount, 1);
    assert.equal(page.stores[0].playerName, 'Alice');

    const bought = await post(server, 'player-store/buy', { itemEntity: listing(3), characterId: 'c1' });
    assert.equal(bought.body.data.qty, 2);
    assert.equal(bought.body.data.qtySold, 3);
    assert.equal((await post(server, 'player-store/buy', { itemEntity: listing(3), characterId: 'c1' })).status, 400);
    assert.equal((await post(server, 'player-store/buy', { itemEntity: listing(1, { price: 1 }), characterId: 'c1' })).status, 404);
    await post(server, 'player-store/buy', { itemEntity: listing(1, { itemId: 2401, price: 10050 }), characterId: 'c1' });

    const claim = await post(server, 'player-store/claim', { characterId: 'c1' });
    assert.equal(claim.body.data.totalGold, 3 * 150 + 10050);
    const store = (await post(server, 'player-store/get-store', { merchantId: 'c1' })).body.data;
    assert.deepEqual(store.items.map((i) => [i.itemId, i.qty, i.qtySold]), [[2400, 2, 0]]);

    const close = await post(server, 'player-store/close', { characterId: 'c1' });
    assert.equal(close.body.data.totalGold, 0);
    assert.equal((await post(server, 'player-store/get-store', { merchantId: 'c1' })).body.data, null);
    assert.equal((await post(server, 'player-store/claim', { characterId: 'c1' })).status, 404);

    const depot = (await get(server, 'character/depot/c1/1')).body.data.items;
    const qtyOf = (itemId) => depot.filter((s) => s.itemId === itemId).reduce((n, s) => n + s.qty, 0);
    assert.equal(qtyOf(2160), 1);
    assert.equal(qtyOf(2152), 5);
    assert.equal(qtyOf(2148), 0);
    assert.deepEqual(depot.find((s) => s.itemId === 2400), { itemId: 2400, qty: 2, charges: 0, isUsedByCharges: false,
      socketId: 0, socketCharges: 0, rarity: 1, rarityEffect: 'keen' });
  } finally {
    await server.close();
  }
});
