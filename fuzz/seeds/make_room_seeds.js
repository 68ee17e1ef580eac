// Writes the seed inputs of the schema decoder and room frame targets from the stand-in
// server's own state classes and the framework's own encoder: each room's type reflection, a
// full state and patches, and the join frame and messages a room receives.
// Usage (from the repository root): node fuzz/seeds/make_room_seeds.js
const fs = require('fs');
const path = require('path');
const root = path.resolve(__dirname, '..', '..');
const { Reflection } = require(path.join(root, 'devserver/node_modules/@colyseus/schema'));
const { pack } = require(path.join(root, 'devserver/node_modules/msgpackr'));
const S = require(path.join(root, 'devserver/lib/rooms/schema.js'));

const u16 = (n) => [n & 0xff, (n >> 8) & 0xff];
const framed = (frames) => frames.flatMap((f) => [...u16(f.length), ...f]);
const text = (s) => { const b = Buffer.from(s, 'utf8'); return [0xa0 | b.length, ...b]; };
const write = (target, name, bytes) => {
  const dir = path.join(root, 'fuzz/corpus', target);
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
};

function party() {
  const s = new S.PartyRoomState();
  const p = new S.DomainMultiplayerPlayer();
  Object.assign(p, { sessionId: 's1', characterId: 'c1', characterName: 'Ayla', exp: 1500, prof: 'Knight', guild: 'Flameborn', hairIndex: 2 });
  p.playerInventory = new S.InventoryEntitySchema();
  p.playerInventory.weaponEqItem = new S.EqItemSaveDataSchema();
  Object.assign(p.playerInventory.weaponEqItem, { itemId: 301, qty: 1, rarityEffect: '+5% hp' });
  s.players.set('s1', p);
  const m = new S.DomainMultiplayerMonster();
  Object.assign(m, { uniqId: 'm1', monsterName: 'Wolf', isAlive: true });
  s.monsters.set('m1', m);
  s.owner = 'c1';
  s.totalTurns = 0;
  const full = s.encodeAll(); s.discardAllChanges();
  const q = new S.DomainMultiplayerPlayer();
  Object.assign(q, { sessionId: 's2', characterName: 'Bo', exp: -3 });
  s.players.set('s2', q);
  p.isReadyInLobby = true;
  m.isAlive = false;
  s.totalTurns = 2.5; s.currentPlayerTurn = 'Bo';
  const patch1 = s.encode(); s.discardAllChanges();
  s.players.delete('s1');
  const m2 = new S.DomainMultiplayerMonster();
  Object.assign(m2, { uniqId: 'm2', monsterName: 'Bear', isBoss: true, isAlive: true });
  s.monsters.set('m1', m2);
  const patch2 = s.encode(); s.discardAllChanges();
  return { state: s, frames: [full, patch1, patch2] };
}

function chat() {
  const s = new S.ChatRoomState();
  s.messages.set('1', '{"text":"hello"}');
  s.messages.set('2', '{"text":"again"}');
  const full = s.encodeAll(); s.discardAllChanges();
  s.messages.delete('1');
  s.messages.set('3', '{"text":"third"}');
  const patch = s.encode(); s.discardAllChanges();
  return { state: s, frames: [full, patch] };
}

function single(Type) {
  const s = new Type();
  s.test = 'one';
  const full = s.encodeAll(); s.discardAllChanges();
  s.test = 'two';
  const patch = s.encode(); s.discardAllChanges();
  return { state: s, frames: [full, patch] };
}

const rooms = [party(), chat(), single(S.DungeonRoomState), single(S.ZanthLifeRoomState)];
rooms.forEach((room, i) => write('schema_decoder', `room_${i}_states`, [i, ...framed(room.frames)]));
rooms.forEach((room, i) => write('schema_decoder', `reflection_${i}`, [4, ...Reflection.encode(room.state)]));

// The party room as a client lives it: join (token, serializer, reflection), full state, a
// message, patches, an error, a leave request.
const p = party();
const join = [10, ...[5, ...Buffer.from('token')], ...[6, ...Buffer.from('schema')], ...Reflection.encode(p.state)];
const message = (type, value) => [13, ...text(type), ...pack(value)];
write('room_frames', 'party_session', framed([
  join, [14, ...p.frames[0]], message('chat', { text: 'hi', from: 'Ayla' }), [15, ...p.frames[1]],
  [15, ...p.frames[2]], [13, ...text('chat')], [11, 0xcd, 0xa2, 0x0f, ...text('oops')], [12],
]));
write('room_frames', 'join_refused', framed([[11, 0xcd, 0xa2, 0x0f, ...text('seat reservation expired.')]]));
