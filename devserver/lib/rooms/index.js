'use strict';
// Room types served on the framework, by the names the client joins.
const { PartyRoom } = require('./party_room');
const { ChatRoom } = require('./chat_room');
const { DungeonRoom } = require('./dungeon_room');
const { ZanthLifeRoom } = require('./zl_room');

function define(gameServer) {
  gameServer.define('party_room', PartyRoom);
  gameServer.define('chat_room', ChatRoom);
  gameServer.define('dungeon_room', DungeonRoom);
  gameServer.define('zl_room', ZanthLifeRoom);
}

module.exports = { define };
