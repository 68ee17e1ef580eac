'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { withServer, inbox, sleep, post, get } = require('./support/helpers');
const { MAX_KEPT_MESSAGES } = require('../lib/rooms/test_hooks');

const chatOptions = (name, guildId = 1, partyId = '') => ({ characterName: name, guildId, partyId });

test('GET /test/rooms lists the rooms with their clients, the accepted joins and the messages received', async () => {
  const server = await withServer();
  try {
    const chat = await server.client.joinOrCreate('chat_room', chatOptions('Aldric'));
    const party = await server.client.create('party_room', {
      characterId: 'c1', characterName: 'Mira', exp: 0, partyId: '', prof: 'Knight', hairIndex: 0, hairColorIndex: 0, guild: 'None',
      playerInventory: { characterId: 'c1', helmet: null, armor: null, legs: null, boots: null, ring: null, amulet: null,
        weapon: null, shield: null, ammo: null, items: [] },
    });
    await assert.rejects(server.client.joinOrCreate('chat_room', { characterName: 5 }));
    chat.send('chat_history', { type: 'Global', guildId: 'Flameborn', partyId: '' });
    chat.send('nobody_handles_this', { a: 1 });
    await sleep(200);

    const { status, body } = await get(server, 'test/rooms');
    assert.equal(status, 200);
    const chatRoom = body.rooms.find((r) => r.roomName === 'chat_room');
    assert.deepEqual(chatRoom.clients, [{ sessionId: chat.sessionId, characterName: 'Aldric' }]);
    const partyRoom = body.rooms.find((r) => r.roomName === 'party_room');
    assert.equal(partyRoom.roomId, party.roomId);
    assert.equal(partyRoom.owner, 'c1');
    assert.equal(partyRoom.totalTurns, 0);
    assert.equal(typeof partyRoom.currentPlayerTurn, 'string');

    assert.equal(body.joins.length, 2, 'the refused join is not listed');
    assert.deepEqual(body.joins[0], { roomName: 'chat_room', roomId: chat.roomId, sessionId: chat.sessionId, options: chatOptions('Aldric') });
    assert.deepEqual(body.messages.map((m) => m.type), ['chat_history', 'nobody_handles_this']);
    assert.deepEqual(body.messages[0], {
      roomName: 'chat_room', roomId: chat.roomId, sessionId: chat.sessionId, type: 'chat_history',
      payload: { type: 'Global', guildId: 'Flameborn', partyId: '' },
    });
    await chat.leave();
    await party.leave();
  } finally {
    await server.close();
  }
});

test('the message list keeps the newest', async () => {
  const server = await withServer();
  try {
    const room = await server.client.joinOrCreate('dungeon_room', chatOptions('Aldric'));
    const total = MAX_KEPT_MESSAGES + 5;
    for (let i = 0; i < total; i++) room.send('echo', { i });
    const box = inbox(room);
    for (let i = 0; i < total; i++) await box.next('echo');
    const { body } = await get(server, 'test/rooms');
    assert.equal(body.messages.length, MAX_KEPT_MESSAGES);
    assert.deepEqual(body.messages.at(-1).payload, { i: total - 1 });
    assert.deepEqual(body.messages[0].payload, { i: 5 });
    await room.leave();
  } finally {
    await server.close();
  }
});

test('POST /test/rooms/send reaches one client or all; /disconnect closes every client with 4000', async () => {
  const server = await withServer();
  try {
    const a = await server.client.joinOrCreate('dungeon_room', chatOptions('A'));
    const b = await server.client.joinOrCreate('dungeon_room', chatOptions('B'));
    assert.equal(a.roomId, b.roomId);
    const boxA = inbox(a);
    const boxB = inbox(b);

    let reply = await post(server, 'test/rooms/send', { roomId: a.roomId, type: 'open_dungeon', payload: [1, 2], sessionId: b.sessionId });
    assert.equal(reply.status, 200);
    assert.deepEqual(await boxB.next('open_dungeon'), [1, 2]);
    await sleep(100);
    assert.equal(boxA.has('open_dungeon'), false);

    await post(server, 'test/rooms/send', { roomId: a.roomId, type: 'check_can_open_dungeon', payload: { mapId: 7 } });
    assert.deepEqual(await boxA.next('check_can_open_dungeon'), { mapId: 7 });
    assert.deepEqual(await boxB.next('check_can_open_dungeon'), { mapId: 7 });

    assert.equal((await post(server, 'test/rooms/send', { roomId: 'nope', type: 'x' })).status, 404);
    assert.equal((await post(server, 'test/rooms/send', { roomId: a.roomId, type: 'x', sessionId: 'nope' })).status, 404);
    assert.equal((await post(server, 'test/rooms/send', { roomId: a.roomId })).status, 400);

    const closed = Promise.all([a, b].map((room) => new Promise((resolve) => room.onLeave((code) => resolve(code)))));
    reply = await post(server, 'test/rooms/disconnect', { roomId: a.roomId });
    assert.equal(reply.status, 200);
    assert.deepEqual(await closed, [4000, 4000]);
    assert.equal((await post(server, 'test/rooms/disconnect', { roomId: 'nope' })).status, 404);
  } finally {
    await server.close();
  }
});

test('the transport pings each client at the interval it is given', async () => {
  const { State } = require('../lib/state');
  const { startServer } = require('../lib/server');
  const server = await startServer({ state: await State.fromDocument({}), staticDir: __dirname, port: 0, log: () => {}, pingInterval: 150 });
  try {
    const Colyseus = require('colyseus.js');
    const client = new Colyseus.Client(`ws://127.0.0.1:${server.port}`);
    const room = await client.joinOrCreate('zl_room', chatOptions('A'));
    let pings = 0;
    room.connection.transport.ws.on('ping', () => { pings++; });
    await sleep(700);
    assert.ok(pings >= 3, `pinged ${pings} times`);
    await room.leave();
  } finally {
    await server.close();
  }
});

test('POST /test/dungeon sets what the dungeon room answers; GET /test/dungeons lists the entries', async () => {
  const server = await withServer();
  try {
    const room = await server.client.joinOrCreate('dungeon_room', chatOptions('Aldric'));
    const box = inbox(room);
    const ask = async (mapId) => {
      room.send('check_can_open_dungeon', { mapId });
      return box.next('check_can_open_dungeon');
    };

    // Opened by a party that has no room: kept, because the hook set it.
    assert.equal((await post(server, 'test/dungeon', { mapId: 'Ashen Hollows', partyId: 'p-1' })).status, 200);
    let answer = await ask('Ashen Hollows');
    assert.equal(answer.canOpen, false);
    assert.equal(answer.existingPartyId, 'p-1');
    assert.equal(answer.closedUntil, 0);

    await post(server, 'test/dungeon', { mapId: 'Old Mine', closedForSeconds: 125 });
    answer = await ask('Old Mine');
    assert.equal(answer.canOpen, false);
    assert.ok(answer.closedUntil > 120 && answer.closedUntil <= 125, `closedUntil ${answer.closedUntil}`);

    let { status, body } = await get(server, 'test/dungeons');
    assert.equal(status, 200);
    assert.deepEqual(body.map((d) => [d.mapId, d.partyId]), [['Ashen Hollows', 'p-1'], ['Old Mine', null]]);

    // Neither given: cleared.
    await post(server, 'test/dungeon', { mapId: 'Old Mine' });
    assert.equal((await ask('Old Mine')).canOpen, true);
    ({ body } = await get(server, 'test/dungeons'));
    assert.deepEqual(body.map((d) => d.mapId), ['Ashen Hollows']);

    for (const bad of [{}, { mapId: '' }, { mapId: 'x', partyId: 5 }, { mapId: 'x', closedForSeconds: -1 }]) {
      assert.equal((await post(server, 'test/dungeon', bad)).status, 400, JSON.stringify(bad));
    }
    await room.leave();
  } finally {
    await server.close();
  }
});

test('GET /test/dungeons lists an opening a client announced, and it is dropped once its party room is gone', async () => {
  const server = await withServer();
  try {
    const party = await server.client.create('party_room', {
      characterId: 'c1', characterName: 'Mira', exp: 0, partyId: '', prof: 'Knight', hairIndex: 0, hairColorIndex: 0, guild: 'None',
      playerInventory: { characterId: 'c1', helmet: null, armor: null, legs: null, boots: null, ring: null, amulet: null,
        weapon: null, shield: null, ammo: null, items: [] },
    });
    const room = await server.client.joinOrCreate('dungeon_room', chatOptions('Mira'));
    const box = inbox(room);
    room.send('open_dungeon', { mapId: 'Meadow', characterId: 'c1', characterName: 'Mira', partyId: party.roomId });
    await box.next('open_dungeon');
    const entry = { mapId: 'Meadow', partyId: party.roomId, characterId: 'c1', characterName: 'Mira', closedUntil: 0 };
    let { body } = await get(server, 'test/dungeons');
    assert.deepEqual(body, [{ ...entry, partyRoomExists: true }]);
    await party.leave();
    await sleep(300);
    // Still recorded until the room next answers for it: then it is dropped.
    ({ body } = await get(server, 'test/dungeons'));
    assert.deepEqual(body, [{ ...entry, partyRoomExists: false }]);
    room.send('check_can_open_dungeon', { mapId: 'Meadow' });
    assert.equal((await box.next('check_can_open_dungeon')).canOpen, true);
    ({ body } = await get(server, 'test/dungeons'));
    assert.deepEqual(body, []);
    await room.leave();
  } finally {
    await server.close();
  }
});
