'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, post, get } = require('./support/helpers');

const SEED = {
  accounts: [{ id: 'acc1', login: 'demo', password: 'secret1' }],
  characters: [{ accountLogin: 'demo', record: { id: 'c1', characterName: 'Demo', prof: 'Knight', guild: 'Flameborn' } }],
  guilds: { castleOwner: 'Frostveil' },
};

test('the castle hook sets who holds the castle and refuses any other name', async () => {
  const server = await withServer(SEED);
  try {
    assert.equal((await get(server, 'guild/active-gw')).body.data.gcOwner, 'Frostveil');
    for (const owner of ['Flameborn', 'None']) {
      const set = await post(server, 'test/guild', { castleOwner: owner });
      assert.equal(set.status, 200);
      assert.deepEqual(set.body.data, { castleOwner: owner });
      assert.equal((await get(server, 'guild/active-gw')).body.data.gcOwner, owner);
    }
    for (const body of [{ castleOwner: 'Nobody' }, { castleOwner: 1 }, {}]) {
      const refused = await post(server, 'test/guild', body);
      assert.equal(refused.status, 400, JSON.stringify(body));
      assert.equal(refused.body.success, false);
    }
    assert.equal((await get(server, 'guild/active-gw')).body.data.gcOwner, 'None');
  } finally {
    await server.close();
  }
});

test('a new character starts at the first location, and the world saves come back with it', async () => {
  const server = await withServer(SEED);
  try {
    const made = await post(server, 'character/create', { accountId: 'acc1', characterName: 'Newcomer', prof: 'Druid',
      hairIndex: 0, hairColorIndex: 0, currentHp: 100, currentMana: 50 });
    assert.equal(made.status, 200, JSON.stringify(made.body));
    const id = made.body.data.id;
    assert.equal((await get(server, `character/get-character/${id}`)).body.data.lastLocation, 1);

    await post(server, 'character/last-location-update', { characterId: 'c1', lastLocation: 2 });
    await post(server, 'character/quest-log-update', { characterId: 'c1', completedQuests: [{ questId: 1, stageIndex: 99 }] });
    await post(server, 'character/map-progression-update', { characterId: 'c1', completedMaps: ['1_1', '1_2'] });
    const back = (await get(server, 'character/get-character/c1')).body.data;
    assert.equal(back.lastLocation, 2);
    assert.deepEqual(back.complatedQuest, [{ questId: 1, stageIndex: 99 }]);
    assert.deepEqual(back.playerMapProgression, { completedMaps: ['1_1', '1_2'] });
  } finally {
    await server.close();
  }
});
