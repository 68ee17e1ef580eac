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
