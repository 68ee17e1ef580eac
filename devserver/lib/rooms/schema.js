'use strict';
// Synchronised room states. The client decodes fields by index, so the order of every
// defineTypes call below is the wire contract: never reorder, only append.
const { Schema, MapSchema, defineTypes } = require('@colyseus/schema');

class EqItemSaveDataSchema extends Schema {
  constructor() {
    super();
    this.rarityEffect = '';
  }
}
defineTypes(EqItemSaveDataSchema, {
  itemId: 'number',
  qty: 'number',
  charges: 'number',
  isUsedByCharges: 'boolean',
  socketId: 'number',
  socketCharges: 'number',
  rarity: 'number',
  rarityEffect: 'string',
});

const SLOT_FIELDS = ['helmetEqItem', 'armorEqItem', 'legsEqItem', 'bootsEqItem', 'ringEqItem', 'amuletEqItem',
  'weaponEqItem', 'shieldEqItem', 'ammoEqItem'];

class InventoryEntitySchema extends Schema {}
defineTypes(InventoryEntitySchema, Object.fromEntries(SLOT_FIELDS.map((field) => [field, EqItemSaveDataSchema])));

class DomainMultiplayerPlayer extends Schema {
  constructor() {
    super();
    this.sessionId = '';
    this.characterId = '';
    this.characterName = '';
    this.partyId = '';
    this.prof = '';
    this.guild = '';
    this.playerInventory = new InventoryEntitySchema();
  }
}
defineTypes(DomainMultiplayerPlayer, {
  sessionId: 'string',
  characterId: 'string',
  characterName: 'string',
  exp: 'number',
  partyId: 'string',
  prof: 'string',
  hairIndex: 'number',
  hairColorIndex: 'number',
  guild: 'string',
  isReady: 'boolean',
  playerInventory: InventoryEntitySchema,
  isReadyInLobby: 'boolean',
  isDead: 'boolean',
});

class DomainMultiplayerMonster extends Schema {}
defineTypes(DomainMultiplayerMonster, {
  uniqId: 'string',
  monsterName: 'string',
  isBoss: 'boolean',
  isAlive: 'boolean',
});

class PartyRoomState extends Schema {
  constructor() {
    super();
    this.players = new MapSchema();
    this.monsters = new MapSchema();
  }
}
defineTypes(PartyRoomState, {
  players: { map: DomainMultiplayerPlayer },
  monsters: { map: DomainMultiplayerMonster },
  currentPlayerTurn: 'string',
  totalTurns: 'number',
  owner: 'string',
});

class ChatRoomState extends Schema {
  constructor() {
    super();
    this.messages = new MapSchema();
  }
}
defineTypes(ChatRoomState, { messages: { map: 'string' } });

class DungeonRoomState extends Schema {}
defineTypes(DungeonRoomState, { test: 'string' });

class ZanthLifeRoomState extends Schema {}
defineTypes(ZanthLifeRoomState, { test: 'string' });

module.exports = {
  EqItemSaveDataSchema,
  InventoryEntitySchema,
  DomainMultiplayerPlayer,
  DomainMultiplayerMonster,
  PartyRoomState,
  ChatRoomState,
  DungeonRoomState,
  ZanthLifeRoomState,
  SLOT_FIELDS,
};
