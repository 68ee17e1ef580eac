'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, inbox, sleep } = require('./support/helpers');

const item = (itemId) => ({ itemId, qty: 1, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0, rarity: 1, rarityEffect: '' });
const member = (id, name) => ({
  characterId: id, characterName: name, exp: 250, partyId: '', prof: 'Archer', hairIndex: 2, hairColorIndex: 3, guild: 'Frostveil',
  playerInventory: { characterId: id, helmet: null, armor: item(2650), legs: null, boots: null, ring: null, amulet: null,
    weapon: item(2389), shield: null, ammo: null, items: [item(2666)] },
});
const chatOptions = (name, guildId, partyId = '') => ({ characterName: name, guildId, partyId });

test('party room: members, ready marks and a whole turn cycle', async () => {
  const server = await withServer();
  try {
    const alice = await server.client.create('party_room', member('c1', 'Alice'));
    const a = inbox(alice);
    const bob = await server.client.joinById(alice.roomId, member('c2', 'Bob'));
    const b = inbox(bob);

    assert.deepEqual(await a.next('PlayerJoined'), { sessionId: bob.sessionId, characterName: 'Bob' });
    await sleep(100);
    assert.equal(b.has('PlayerJoined'), false, 'the joiner is not told of itself');
    assert.equal(alice.state.owner, 'c1');

    alice.send('GetPlayers', {});
    const players = await a.next('GetPlayers');
    assert.deepEqual(players.map((p) => p.characterId), ['c1', 'c2']);
    assert.equal(players[1].partyId, alice.roomId);
    assert.equal(players[1].playerInventory.helmetEqItem, null);
    assert.equal(players[1].playerInventory.weaponEqItem.itemId, 2389);

    alice.send('RegisterRoomMonsters', { monsters: [{ uniqId: 'm1', monsterName: 'Rat', isBoss: false }] });
    alice.send('PlayerReadyStateInLobby', true);
    bob.send('PlayerReadyStateInLobby', true);
    await b.next('PlayerReadyStateInLobby');
    alice.send('HandlePlay', {});
    await a.next('HandlePlay');
    await b.next('HandlePlay');

    alice.send('PlayerIsReadyToBattle', { characterName: 'Alice', characterId: 'c1' });
    bob.send('PlayerIsReadyToBattle', { characterName: 'Bob', characterId: 'c2' });
    assert.deepEqual(await b.next('EndMultiplayerTurn'), { characterName: 'Alice', characterId: 'c1' });

    // Out of turn: ignored.
    bob.send('EndMultiplayerTurn', { characterName: 'Bob', characterId: 'c2' });
    alice.send('GetCurrentTurn', {});
    assert.equal(await a.next('GetCurrentTurn'), 'Alice');

    alice.send('EndMultiplayerTurn', { characterName: 'Alice', characterId: 'c1' });
    assert.equal((await a.next('EndMultiplayerTurn')).characterName, 'Alice');
    assert.equal((await a.next('EndMultiplayerTurn')).characterName, 'Bob');
    assert.equal((await b.next('EndMultiplayerTurn')).characterName, 'Bob');
    bob.send('EndMultiplayerTurn', {});
    assert.deepEqual(await b.next('ControlMonster'), { uniqId: 'm1', currentPlayerName: 'Alice' });

    // Battle events go to the others only; position answers go nowhere.
    alice.send('BattleMessage', { type: 'AskForPositions', instigatorId: 'c1', objectValue: { x: 1, y: 2, z: 0 } });
    alice.send('BattleMessage', { type: 'DealDamageToTarget', instigatorId: 'm1', targetId: 'c2', intValue: 1,
      objectValue: { value: 3 } });
    assert.equal((await b.next('BattleMessage')).type, 'DealDamageToTarget');
    await sleep(100);
    assert.equal(a.has('BattleMessage'), false);
    assert.equal(b.has('BattleMessage'), false);

    alice.send('EndControlMonster', { currentControlMonsterUniqId: 'm1', characterName: 'Alice' });
    assert.equal((await b.next('EndMultiplayerTurn')).characterName, 'Alice');

    // Killing the last monster ends the battle.
    alice.send('BattleMessage', { type: 5, instigatorId: 'm1', objectValue: { currentHp: 0, maxHp: 10 } });
    await b.next('BattleMessage');
    alice.send('GetMonstersState', {});
    assert.deepEqual(await a.next('GetMonstersState'), [{ uniqId: 'm1', monsterName: 'Rat', isBoss: false, isAlive: false }]);
    alice.send('GetCurrentTurn', {});
    assert.equal(await a.next('GetCurrentTurn'), '');

    await bob.leave();
    assert.deepEqual(await a.next('PlayerLeaved'), { sessionId: bob.sessionId, characterName: 'Bob', characterId: 'c2' });
    await alice.leave();
  } finally {
    await server.close();
  }
});

test('party room: bad options refuse the create and the join', async () => {
  const server = await withServer();
  try {
    await assert.rejects(server.client.create('party_room', { characterName: 'NoId' }), /characterId/);
    const alice = await server.client.create('party_room', member('c1', 'Alice'));
    await assert.rejects(server.client.joinById(alice.roomId, { characterId: 5, characterName: 'X' }), /characterId/);
    await assert.rejects(server.client.joinById('nosuchroom', member('c2', 'Bob')));
    await alice.leave();
  } finally {
    await server.close();
  }
});

test('every room echoes payloads and forces a patch on request', async () => {
  const server = await withServer();
  try {
    const rooms = [
      await server.client.create('party_room', member('c1', 'Alice')),
      await server.client.joinOrCreate('chat_room', chatOptions('Alice', 1)),
      await server.client.joinOrCreate('dungeon_room', chatOptions('Alice', 'Flameborn')),
      await server.client.joinOrCreate('zl_room', chatOptions('Alice', 0)),
    ];
    const big = 'x'.repeat(300 * 1024);
    for (const room of rooms) {
      const box = inbox(room);
      for (const payload of [{ a: 1, b: [true, null], c: { d: 'e' } }, true, {}, big]) {
        room.send('echo', payload);
        assert.deepEqual(await box.next('echo'), payload);
      }
    }
    const [party, chat, dungeon] = rooms;
    const p = inbox(party);
    party.send('test_set', { field: 'currentPlayerTurn', value: 'Someone' });
    await p.next('test_set');
    assert.equal(party.state.currentPlayerTurn, 'Someone');
    const c = inbox(chat);
    chat.send('test_set', { field: 'messages', key: 'k', value: 'v' });
    await c.next('test_set');
    assert.equal(chat.state.messages.get('k'), 'v');
    const d = inbox(dungeon);
    dungeon.send('test_set', { field: 'test', value: 'patched' });
    await d.next('test_set');
    assert.equal(dungeon.state.test, 'patched');
    for (const room of rooms) await room.leave();
  } finally {
    await server.close();
  }
});

test('chat room: stamps lines, routes them by channel and answers history', async () => {
  const server = await withServer();
  try {
    const alice = await server.client.joinOrCreate('chat_room', chatOptions('Alice', 'Flameborn', 'p1'));
    const bob = await server.client.joinOrCreate('chat_room', chatOptions('Bob', 'Frostveil', 'p2'));
    const a = inbox(alice);
    const b = inbox(bob);
    const line = (type, content, guildId, partyId) =>
      ({ from: 'Alice', to: '', type, subType: 'None', content, timestamp: 0, guildId, partyId, data: null });

    alice.send('chat_message', line('Global', 'hello', 'Flameborn', 'p1'));
    const own = await a.next('chat_message');
    const seen = await b.next('chat_message');
    assert.equal(seen.content, 'hello');
    assert.ok(own.timestamp > 0);
    assert.deepEqual(own, seen);

    alice.send('chat_message', line(1, 'guild only', 1, 'p1'));
    alice.send('chat_message', line('Party', 'party only', 'Flameborn', 'p1'));
    assert.equal((await a.next('chat_message')).content, 'guild only');
    assert.equal((await a.next('chat_message')).content, 'party only');
    await sleep(100);
    assert.equal(b.has('chat_message'), false, 'other guild and party see neither');

    bob.send('chat_history', { type: 'Guild', guildId: 'Flameborn', partyId: '' });
    const history = await b.next('chat_history');
    assert.equal(history.type, 'Guild');
    assert.deepEqual(history.messages.map((m) => m.content), ['guild only']);
    bob.send('chat_history', { type: 'Party', guildId: 'Frostveil', partyId: 'p2' });
    assert.deepEqual((await b.next('chat_history')).messages, []);

    bob.send('chat_message', { from: 'Bob' });
    await assert.doesNotReject(new Promise((resolve) => bob.onError(() => resolve())));
    await alice.leave();
    await bob.leave();
  } finally {
    await server.close();
  }
});

test('dungeon room: a dungeon is held by its party, then closed, then free', async () => {
  const server = await withServer();
  try {
    const alice = await server.client.joinOrCreate('dungeon_room', chatOptions('Alice', 0));
    const a = inbox(alice);
    alice.send('can_open_dungeon', { mapId: 'Cave', canOpen: false, existingPartyId: null, closedUntil: 0 });
    assert.equal((await a.next('can_open_dungeon')).canOpen, true);

    const party = await server.client.create('party_room', member('c1', 'Alice'));
    alice.send('open_dungeon', { mapId: 'Cave', characterId: 'c1', characterName: 'Alice', partyId: party.roomId });
    assert.equal((await a.next('open_dungeon')).partyId, party.roomId);
    alice.send('can_open_dungeon', { mapId: 'Cave' });
    const held = await a.next('can_open_dungeon');
    assert.equal(held.canOpen, false);
    assert.equal(held.existingPartyId, party.roomId);
    assert.equal(held.closedUntil, 0);

    alice.send('close_dungeon', { mapId: 'Cave', partyId: 'someone-else', delayInMinutes: 5 });
    alice.send('close_dungeon', { mapId: 'Cave', partyId: party.roomId, delayInMinutes: 5 });
    assert.equal((await a.next('close_dungeon')).partyId, party.roomId);
    alice.send('check_can_open_dungeon', { mapId: 'Cave' });
    const closed = await a.next('check_can_open_dungeon');
    assert.equal(closed.canOpen, false);
    assert.ok(closed.closedUntil > 290 && closed.closedUntil <= 300, `closedUntil ${closed.closedUntil}`);

    // A held (not yet closed) dungeon whose party is gone is free again.
    alice.send('open_dungeon', { mapId: 'Lake', characterId: 'c1', characterName: 'Alice', partyId: party.roomId });
    await a.next('open_dungeon');
    await party.leave();
    await sleep(200);
    alice.send('check_can_open_dungeon', { mapId: 'Lake' });
    assert.equal((await a.next('check_can_open_dungeon')).canOpen, true);
    await alice.leave();
  } finally {
    await server.close();
  }
});

test('life-map room: join, move and leave reach the others; the asker is not among the players', async () => {
  const server = await withServer();
  try {
    const alice = await server.client.joinOrCreate('zl_room', chatOptions('Alice', 0));
    const bob = await server.client.joinOrCreate('zl_room', chatOptions('Bob', 0));
    const a = inbox(alice);
    const b = inbox(bob);
    const entity = (id, name) => ({ id, characterName: name, position: { x: 0, y: 0, z: 0 } });

    alice.send('zl_message', { characterId: 'c1', type: 'Join', objectValue: entity('c1', 'Alice') });
    assert.deepEqual(await b.next('zl_message'), { characterId: 'c1', type: 'Join', objectValue: entity('c1', 'Alice') });
    bob.send('zl_message', { characterId: 'c2', type: 0, objectValue: entity('c2', 'Bob') });
    await a.next('zl_message');

    const path = [{ x: 1, y: 2, walkable: true, worldPosition: { x: 1.5, y: 2.5, z: 0 }, gCost: 1, hCost: 2 }];
    alice.send('zl_message', { characterId: 'c1', type: 'Move', objectValue: { path } });
    assert.deepEqual((await b.next('zl_message')).objectValue, { path });

    bob.send('zl_message', { characterId: 'c2', type: 'GetPlayers', objectValue: null });
    const reply = await b.next('zl_message');
    assert.equal(reply.type, 'GetPlayers');
    assert.deepEqual(reply.objectValue.map((e) => e.id), ['c1']);
    assert.deepEqual(reply.objectValue[0].position, { x: 1.5, y: 2.5, z: 0 });

    await bob.leave();
    assert.deepEqual(await a.next('zl_message'), { characterId: 'c2', type: 'Leave', objectValue: { characterName: 'Bob' } });
    await alice.leave();
  } finally {
    await server.close();
  }
});
