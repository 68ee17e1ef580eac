'use strict';
// What the rooms of one server saw, for tests: the live rooms with their clients, every
// accepted join and the latest messages received. Tests also use it to make a room disconnect
// its clients or send them any message, malformed ones included, through the real framework.
const { partyRoomExists } = require('./dungeon_room');

const MAX_KEPT_MESSAGES = 1000;

// As it arrived: the rooms' handlers may change the object they are given (stamping a line).
function copyOf(payload) {
  if (payload === undefined || payload === null) return null;
  try {
    return structuredClone(payload);
  } catch {
    return payload;
  }
}

class RoomHooks {
  constructor() {
    this.rooms = new Map();  // roomId -> room
    this.joins = [];
    this.messages = [];
  }

  created(room) {
    this.rooms.set(room.roomId, room);
    room.testClientNames = new Map();
  }

  disposed(room) {
    this.rooms.delete(room.roomId);
  }

  joined(room, client, options) {
    room.testClientNames.set(client.sessionId, options && typeof options.characterName === 'string' ? options.characterName : null);
    this.joins.push({ roomName: room.roomName, roomId: room.roomId, sessionId: client.sessionId, options: options ?? null });
  }

  left(room, client) {
    room.testClientNames.delete(client.sessionId);
  }

  received(room, client, type, payload) {
    this.messages.push({ roomName: room.roomName, roomId: room.roomId, sessionId: client.sessionId, type, payload: copyOf(payload) });
    if (this.messages.length > MAX_KEPT_MESSAGES) this.messages.splice(0, this.messages.length - MAX_KEPT_MESSAGES);
  }

  snapshot() {
    const rooms = [...this.rooms.values()].map((room) => {
      const entry = {
        roomName: room.roomName,
        roomId: room.roomId,
        clients: room.clients.map((c) => ({ sessionId: c.sessionId, characterName: room.testClientNames.get(c.sessionId) ?? null })),
      };
      if (room.roomName === 'party_room' && room.state) {
        entry.owner = room.state.owner;
        entry.currentPlayerTurn = room.state.currentPlayerTurn;
        entry.totalTurns = room.state.totalTurns;
      }
      return entry;
    });
    return { rooms, joins: this.joins, messages: this.messages };
  }

  find(roomId) {
    return typeof roomId === 'string' ? this.rooms.get(roomId) : undefined;
  }
}

function install(app, ctx) {
  const hooks = ctx.roomHooks;
  const dungeons = ctx.dungeons || new Map();
  const fail = (res, status, message) => res.status(status).json({ error: message });

  app.get('/test/rooms', (_req, res) => res.json(hooks.snapshot()));

  app.post('/test/rooms/disconnect', (req, res) => {
    const room = hooks.find(req.body && req.body.roomId);
    if (!room) return fail(res, 404, 'no such room');
    // The framework's default close code for a server-side disconnect is 4000.
    room.disconnect();
    return res.json({ ok: true });
  });

  app.post('/test/rooms/send', (req, res) => {
    const body = req.body || {};
    const room = hooks.find(body.roomId);
    if (!room) return fail(res, 404, 'no such room');
    if (typeof body.type !== 'string' || body.type === '') return fail(res, 400, 'type must be a text');
    if (body.sessionId !== undefined) {
      const client = room.clients.find((c) => c.sessionId === body.sessionId);
      if (!client) return fail(res, 404, 'no such client in the room');
      client.send(body.type, body.payload);
    } else {
      room.broadcast(body.type, body.payload);
    }
    return res.json({ ok: true });
  });

  // Sets a world dungeon's entry: held by `partyId`, closed for `closedForSeconds`, or both;
  // with neither, the entry is cleared.
  app.post('/test/dungeon', (req, res) => {
    const body = req.body || {};
    if (typeof body.mapId !== 'string' || body.mapId === '') return fail(res, 400, 'mapId must be a text');
    const hasParty = body.partyId !== undefined && body.partyId !== null;
    const hasClosure = body.closedForSeconds !== undefined && body.closedForSeconds !== null;
    if (hasParty && typeof body.partyId !== 'string') return fail(res, 400, 'partyId must be a text');
    if (hasClosure && !(Number.isFinite(body.closedForSeconds) && body.closedForSeconds >= 0)) {
      return fail(res, 400, 'closedForSeconds must be a number of seconds');
    }
    if (!hasParty && !hasClosure) {
      dungeons.delete(body.mapId);
      return res.json({ ok: true });
    }
    const seconds = hasClosure ? body.closedForSeconds : 0;
    dungeons.set(body.mapId, {
      partyId: hasParty ? body.partyId : null,
      characterId: null,
      characterName: null,
      closedUntil: seconds > 0 ? Date.now() + seconds * 1000 : 0,
      fromHook: true,
    });
    return res.json({ ok: true });
  });

  // Every world dungeon entry as recorded, also one the room would drop at its next answer (an
  // ended closure, a party whose room is gone), with whether its party room still exists.
  app.get('/test/dungeons', (_req, res) => {
    const now = Date.now();
    const list = [];
    for (const [mapId, entry] of dungeons) {
      list.push({
        mapId,
        partyId: entry.partyId,
        characterId: entry.characterId,
        characterName: entry.characterName,
        closedUntil: entry.closedUntil > 0 ? Math.max(0, Math.ceil((entry.closedUntil - now) / 1000)) : 0,
        partyRoomExists: typeof entry.partyId === 'string' && partyRoomExists(entry.partyId),
      });
    }
    res.json(list);
  });
}

module.exports = { RoomHooks, install, MAX_KEPT_MESSAGES };
