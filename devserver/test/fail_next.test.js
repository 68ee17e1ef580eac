'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const SEED = {
  accounts: [{ id: 'acc1', login: 'alice', password: 'secret1' }],
  characters: [{ accountLogin: 'alice', record: { id: 'c1', characterName: 'Alice', prof: 'Knight' },
    depot: [{ itemId: 10801, qty: 3, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0, rarity: 0, rarityEffect: '' }] }],
};
const torch = (qty) => ({ itemId: 10801, qty, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0, rarity: 0,
  rarityEffect: '' });

test('fail-next fails only the next request of its path, before the route changes anything', async () => {
  const server = await withServer(SEED);
  try {
    const arm = await post(server, 'test/fail-next', { path: 'character/depot/add', status: 503, message: 'Depot is closed.' });
    assert.equal(arm.status, 200);

    // Another path is not affected.
    assert.equal((await get(server, 'character/depot/c1/1')).status, 200);

    const failed = await post(server, 'character/depot/add', { characterId: 'c1', eqItemSaveData: torch(2) });
    assert.equal(failed.status, 503);
    assert.deepEqual(failed.body, { success: false, message: 'Depot is closed.', data: null });
    assert.equal((await get(server, 'character/depot/c1/1')).body.data.items[0].qty, 3);

    const again = await post(server, 'character/depot/add', { characterId: 'c1', eqItemSaveData: torch(2) });
    assert.equal(again.status, 200);
    assert.equal((await get(server, 'character/depot/c1/1')).body.data.items[0].qty, 5);
  } finally {
    await server.close();
  }
});

test('fail-next takes a path with or without its slash, and a GET path with its ids', async () => {
  const server = await withServer(SEED);
  try {
    await post(server, 'test/fail-next', { path: '/character/depot/c1/1', status: 500, message: 'Broken page.' });
    const page = await get(server, 'character/depot/c1/1');
    assert.equal(page.status, 500);
    assert.deepEqual(page.body, { success: false, message: 'Broken page.', data: null });
    assert.equal((await get(server, 'character/depot/c1/1')).body.data.totalCount, 1);
  } finally {
    await server.close();
  }
});

test('fail-next refuses a status that is no failure and a body without a path', async () => {
  const server = await withServer(SEED);
  try {
    for (const body of [
      { path: 'character/depot/add', status: 200, message: 'x' },
      { path: 'character/depot/add', status: 302, message: 'x' },
      { status: 500, message: 'x' },
    ]) {
      assert.equal((await post(server, 'test/fail-next', body)).status, 400, JSON.stringify(body));
    }
    assert.equal((await post(server, 'character/depot/add', { characterId: 'c1', eqItemSaveData: torch(1) })).status, 200);
  } finally {
    await server.close();
  }
});
