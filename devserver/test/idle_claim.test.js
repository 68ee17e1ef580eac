'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post } = require('./support/helpers');

const SEED = {
  accounts: [{ id: 'acc1', login: 'alice', password: 'secret1' }],
  characters: [
    { accountLogin: 'alice', record: { id: 'c1', characterName: 'Alice', prof: 'Knight' } },
    { accountLogin: 'alice', record: { id: 'c2', characterName: 'Carol', prof: 'Druid' } },
  ],
};

const claim = (server, characterId) => post(server, 'character/claim-idle-battle-timer', { characterId });

test('idle-claim answers the next claim of its character exactly, once, and later claims count from it', async () => {
  const server = await withServer(SEED);
  try {
    assert.equal((await post(server, 'test/idle-claim', { characterId: 'c1', rewardSeconds: 3600 })).status, 200);

    // Another character's claim is not affected.
    const other = await claim(server, 'c2');
    assert.equal(other.status, 200);
    assert.ok(other.body.data.rewardSeconds < 3600);

    const forced = await claim(server, 'c1');
    assert.equal(forced.status, 200);
    assert.deepEqual(forced.body.data, { rewardSeconds: 3600, humanReadableTimePassed: '1h 0m 0s' });

    // The forced claim consumed the time away: the next one pays only what passed since.
    const next = (await claim(server, 'c1')).body.data;
    assert.ok(next.rewardSeconds >= 0 && next.rewardSeconds < 5, JSON.stringify(next));
  } finally {
    await server.close();
  }
});

test('idle-claim can refuse the next claim, and takes any seconds a bad server might send', async () => {
  const server = await withServer(SEED);
  try {
    await post(server, 'test/idle-claim', { characterId: 'c1', success: false });
    const refused = await claim(server, 'c1');
    assert.notEqual(refused.status, 200);
    assert.equal(refused.body.success, false);
    assert.equal(typeof refused.body.message, 'string');
    assert.equal(refused.body.data, null);
    assert.equal((await claim(server, 'c1')).status, 200);

    await post(server, 'test/idle-claim', { characterId: 'c1', rewardSeconds: -30 });
    assert.deepEqual((await claim(server, 'c1')).body.data, { rewardSeconds: -30, humanReadableTimePassed: '0s' });
  } finally {
    await server.close();
  }
});

test('idle-claim refuses an unknown character and a paid claim without seconds', async () => {
  const server = await withServer(SEED);
  try {
    assert.equal((await post(server, 'test/idle-claim', { characterId: 'nobody', rewardSeconds: 5 })).status, 404);
    assert.equal((await post(server, 'test/idle-claim', { characterId: 'c1' })).status, 400);
    assert.equal((await post(server, 'test/idle-claim', { characterId: 'c1', rewardSeconds: 1.5 })).status, 400);
    // Nothing was armed: the claim pays the real time away.
    assert.ok((await claim(server, 'c1')).body.data.rewardSeconds < 3600);
  } finally {
    await server.close();
  }
});
