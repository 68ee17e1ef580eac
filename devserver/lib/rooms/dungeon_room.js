'use strict';
// "dungeon_room": which party holds each world dungeon (by location map id) and until when a
// dungeon stays closed once its party's battle started.
const { matchMaker } = require('@colyseus/core');
const { BaseRoom, toNumber } = require('./base_room');
const { record } = require('../validate');
const { readJoinOptions } = require('./join_options');
const { DungeonRoomState } = require('./schema');

const canOpenShape = record({ mapId: 'id' });
const openShape = record({ mapId: 'id', characterId: 'string?', characterName: 'string?', partyId: 'id' });
const closeShape = record({ mapId: 'id', partyId: 'id', delayInMinutes: 'number' });

class DungeonRoom extends BaseRoom {
  static testFields = { test: 'string' };

  onCreate(options) {
    super.onCreate(options);
    this.setState(new DungeonRoomState());
    this.state.test = '';
    this.autoDispose = false;
    // Shared with the server's test hooks, which set and list entries.
    this.dungeons = this.constructor.dungeons || new Map();
    this.onMessage('can_open_dungeon', (client, message) => this.onStatusQuestion(client, 'can_open_dungeon', message));
    this.onMessage('check_can_open_dungeon', (client, message) =>
      this.onStatusQuestion(client, 'check_can_open_dungeon', message));
    this.onMessage('open_dungeon', (client, message) => this.onOpen(client, message));
    this.onMessage('close_dungeon', (client, message) => this.onClose(client, message));
  }

  onAuth(_client, options) {
    readJoinOptions(options);
    return true;
  }

  // The dungeon's entry, after dropping what no longer holds (see liveEntry).
  entry(mapId, now = Date.now()) {
    return liveEntry(this.dungeons, mapId, now);
  }

  status(mapId) {
    const now = Date.now();
    const entry = this.entry(mapId, now);
    return {
      mapId,
      canOpen: entry === null,
      existingPartyId: entry ? entry.partyId : null,
      characterName: entry ? entry.characterName : null,
      characterId: entry ? entry.characterId : null,
      closedUntil: entry && entry.closedUntil > 0 ? Math.ceil((entry.closedUntil - now) / 1000) : 0,
    };
  }

  onStatusQuestion(client, type, message) {
    if (!this.valid(client, type, message, canOpenShape)) return;
    this.reply(client, type, this.status(message.mapId));
  }

  onOpen(client, message) {
    if (!this.valid(client, 'open_dungeon', message, openShape)) return;
    if (this.entry(message.mapId) === null) {
      this.dungeons.set(message.mapId, {
        partyId: message.partyId,
        characterId: message.characterId ?? null,
        characterName: message.characterName ?? null,
        closedUntil: 0,
      });
    }
    this.broadcastClean('open_dungeon', {
      mapId: message.mapId, characterId: message.characterId ?? null, characterName: message.characterName ?? null,
      partyId: message.partyId,
    });
  }

  // Every ready member sends this when the battle starts; only the holding party closes it,
  // and the first message sets the time.
  onClose(client, message) {
    if (!this.valid(client, 'close_dungeon', message, closeShape)) return;
    const entry = this.entry(message.mapId);
    if (entry === null || entry.partyId !== message.partyId) return;
    if (entry.closedUntil === 0) {
      const delayMs = Math.max(0, toNumber(message.delayInMinutes)) * 60 * 1000;
      if (delayMs > 0) entry.closedUntil = Date.now() + delayMs;
      else this.dungeons.delete(message.mapId);
      this.broadcastClean('close_dungeon', { mapId: message.mapId, partyId: message.partyId,
        delayInMinutes: toNumber(message.delayInMinutes) });
    }
  }

}

// A party that is gone no longer holds its dungeon.
function partyRoomExists(roomId) {
  return matchMaker.getRoomById(roomId) !== undefined;
}

// The entry of `mapId` in `dungeons`, after dropping what no longer holds: an ended closure, or
// a party whose room is gone. An opened entry set by the test hook stays without a party room.
function liveEntry(dungeons, mapId, now = Date.now()) {
  const entry = dungeons.get(mapId);
  if (!entry) return null;
  if (entry.closedUntil > 0 && entry.closedUntil <= now) {
    dungeons.delete(mapId);
    return null;
  }
  if (entry.closedUntil === 0 && !entry.fromHook && !partyRoomExists(entry.partyId)) {
    dungeons.delete(mapId);
    return null;
  }
  return entry;
}

module.exports = { DungeonRoom, liveEntry, partyRoomExists };
