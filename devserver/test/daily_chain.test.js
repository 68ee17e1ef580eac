'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const NOT_STARTED = { currentTask: 'None', isDailyCompleted: false, progressCurrent: 0, progressMax: 0 };
const DONE = { currentTask: 'None', isDailyCompleted: true, progressCurrent: 0, progressMax: 0 };
const utcDay = () => new Date().toISOString().slice(0, 10);

const seedWith = (dailyTaskDay) => ({
  accounts: [{ id: 'acc1', login: 'alice', password: 'secret1' }],
  characters: [{ accountId: 'acc1', dailyTaskDay, record: { id: 'c1', characterName: 'Alice', playerDailyTask: DONE } }],
});

const chainOf = async (server) => (await get(server, 'character/get-character/c1')).body.data.playerDailyTask;

test('a chain last saved on an earlier UTC day loads as not started', async () => {
  const server = await withServer(seedWith('2000-01-01'));
  try {
    assert.deepEqual(await chainOf(server), NOT_STARTED);
  } finally {
    await server.close();
  }
});

test('a chain saved today, or never saved, loads as it was', async () => {
  for (const day of [null, utcDay()]) {
    const server = await withServer(seedWith(day));
    try {
      assert.deepEqual(await chainOf(server), DONE, String(day));
      await post(server, 'character/daily-task-update', { characterId: 'c1', dailyTask: DONE });
      assert.deepEqual(await chainOf(server), DONE, String(day));
    } finally {
      await server.close();
    }
  }
});

test('the new-day hook starts the chain anew at once', async () => {
  const server = await withServer(seedWith(utcDay()));
  try {
    const reply = await post(server, 'test/new-day', { characterId: 'c1' });
    assert.equal(reply.status, 200);
    assert.deepEqual(await chainOf(server), NOT_STARTED);
    assert.equal((await post(server, 'test/new-day', { characterId: 'nobody' })).status, 404);
  } finally {
    await server.close();
  }
});
