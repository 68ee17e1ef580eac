'use strict';
// Room types served on the framework, by the names the client joins.
const { PartyRoom } = require('./party_room');
const { ChatRoom } = require('./chat_room');
const { DungeonRoom } = require('./dungeon_room');
const { ZanthLifeRoom } = require('./zl_room');

// Each server gets its own classes, so the rooms report to that server's test hooks.
function define(gameServer, ctx = {}) {
  const withHooks = (RoomClass) => {
    const Hooked = class extends RoomClass {};
    Hooked.testHooks = ctx.roomHooks || null;
    return Hooked;
  };
  gameServer.define('party_room', withHooks(PartyRoom));
  gameServer.define('chat_room', withHooks(ChatRoom));
  const Dungeons = withHooks(DungeonRoom);
  Dungeons.dungeons = ctx.dungeons || null;
  gameServer.define('dungeon_room', Dungeons);
  gameServer.define('zl_room', withHooks(ZanthLifeRoom));
}

module.exports = { define };
