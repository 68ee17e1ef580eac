'use strict';
// "party_room": one party. Its id is the party id. The lobby (members, ready marks,
// monsters, the party's time) and the party battle, whose turns this room decides: every
// ready member plays in turn, then each living monster, run by one living member's client.
const { ServerError, ErrorCode } = require('@colyseus/core');
const { BaseRoom, enumName, toNumber } = require('./base_room');
const { checkValue, record, optional, arrayOf, isObject } = require('../validate');
const schema = require('./schema');

const PARTY_LIFETIME_SECONDS = 60 * 60;
// A battle starts once every ready member reported in, or after this long with those that did.
const BATTLE_START_WAIT_MS = 30 * 1000;
// A turn whose client went quiet is ended for it.
const TURN_WATCHDOG_MS = 30 * 1000;

const BATTLE_EVENTS = ['DealDamageToTarget', 'Move', 'SpellEffect', 'Teleport', 'AskForPositions', 'SyncHp',
  'BattleStatus', 'Summon'];
const INVENTORY_SLOTS = ['helmet', 'armor', 'legs', 'boots', 'ring', 'amulet', 'weapon', 'shield', 'ammo'];

const eqItemShape = record({
  itemId: 'number?', qty: 'number?', charges: 'number?', isUsedByCharges: 'bool?', socketId: 'number?',
  socketCharges: 'number?', rarity: 'number?', rarityEffect: 'string?',
});

const joinOptionsShape = record({
  characterId: 'id',
  characterName: 'string',
  exp: 'number?',
  partyId: 'string?',
  prof: 'string?',
  hairIndex: 'number?',
  hairColorIndex: 'number?',
  guild: 'string?',
  playerInventory: optional(record(Object.fromEntries(INVENTORY_SLOTS.map((slot) => [slot, optional(eqItemShape)])))),
});

const monsterShape = record({ uniqId: 'id', monsterName: 'string', isBoss: 'bool?', isAlive: 'bool?' });

function eqItemFrom(item) {
  const out = new schema.EqItemSaveDataSchema();
  for (const key of ['itemId', 'qty', 'charges', 'socketId', 'socketCharges', 'rarity']) out[key] = toNumber(item[key] ?? 0);
  out.isUsedByCharges = item.isUsedByCharges === true;
  out.rarityEffect = item.rarityEffect ?? '';
  return out;
}

function playerToMessage(player) {
  const inventory = {};
  for (const field of schema.SLOT_FIELDS) {
    const item = player.playerInventory[field];
    inventory[field] = item ? item.toJSON() : null;
  }
  return { ...player.toJSON(), playerInventory: inventory };
}

function monsterToMessage(monster) {
  return { uniqId: monster.uniqId, monsterName: monster.monsterName, isBoss: monster.isBoss === true,
    isAlive: monster.isAlive !== false };
}

class PartyRoom extends BaseRoom {
  static testFields = { currentPlayerTurn: 'string', totalTurns: 'number', owner: 'string' };

  onCreate(options) {
    try {
      this.checkOptions(options);
    } catch (err) {
      // The framework never disposes a room whose creation failed: stop its patch and
      // dispose timers, or they would run on for nothing.
      this.setPatchRate(null);
      this.autoDispose = false;
      throw err;
    }
    super.onCreate(options);
    this.setState(new schema.PartyRoomState());
    this.state.currentPlayerTurn = '';
    this.state.totalTurns = 0;
    this.state.owner = '';
    this.createdAt = Date.now();
    this.phase = 'lobby';
    this.participants = new Set();
    this.roundQueue = [];
    this.turn = null;
    this.positions = new Map();
    this.startTimer = null;
    this.turnTimer = null;
    this.clock.setTimeout(() => this.disconnect(), PARTY_LIFETIME_SECONDS * 1000);

    this.onMessage('PlayerReadyStateInLobby', (client, ready) => this.onReadyInLobby(client, ready));
    this.onMessage('HandlePlay', (client) => this.onHandlePlay(client));
    this.onMessage('RegisterRoomMonsters', (client, message) => this.onRegisterMonsters(client, message));
    this.onMessage('GetPlayers', (client) => this.reply(client, 'GetPlayers', this.playerList()));
    this.onMessage('GetMonsters', (client) => this.reply(client, 'GetMonsters', this.monsterList()));
    this.onMessage('GetMonstersState', (client) => this.reply(client, 'GetMonstersState', this.monsterList()));
    this.onMessage('GetCurrentTurn', (client) => this.reply(client, 'GetCurrentTurn', this.state.currentPlayerTurn));
    this.onMessage('GetPartyTime', (client) => this.reply(client, 'GetPartyTime', { timeInSeconds: this.secondsLeft() }));
    this.onMessage('PlayerIsReadyToBattle', (client) => this.onReadyToBattle(client));
    this.onMessage('EndMultiplayerTurn', (client) => this.onEndPlayerTurn(client));
    this.onMessage('EndControlMonster', (client) => this.onEndMonsterTurn(client));
    this.onMessage('BattleMessage', (client, message) => this.onBattleMessage(client, message));
  }

  // Checked for create and for join-by-id alike, so a bad record never enters the state.
  checkOptions(options) {
    const error = checkValue(options, joinOptionsShape, 'options');
    if (error) throw new ServerError(ErrorCode.INVALID_PAYLOAD, `Invalid party options: ${error}`);
  }

  onAuth(_client, options) {
    this.checkOptions(options);
    return true;
  }

  onJoin(client, options) {
    const player = new schema.DomainMultiplayerPlayer();
    player.sessionId = client.sessionId;
    player.characterId = options.characterId;
    player.characterName = options.characterName;
    player.exp = toNumber(options.exp ?? 0);
    player.partyId = this.roomId;
    player.prof = options.prof ?? 'None';
    player.hairIndex = toNumber(options.hairIndex ?? 0);
    player.hairColorIndex = toNumber(options.hairColorIndex ?? 0);
    player.guild = options.guild ?? 'None';
    player.isReady = false;
    player.isReadyInLobby = false;
    player.isDead = false;
    const inventory = options.playerInventory || {};
    INVENTORY_SLOTS.forEach((slot, i) => {
      // An empty slot stays unset: that is how the room says "no item".
      if (isObject(inventory[slot])) player.playerInventory[schema.SLOT_FIELDS[i]] = eqItemFrom(inventory[slot]);
    });
    this.state.players.set(client.sessionId, player);
    if (!this.state.owner) this.state.owner = player.characterId;
    this.broadcastClean('PlayerJoined', { sessionId: client.sessionId, characterName: player.characterName },
      { except: client });
  }

  onLeave(client) {
    const player = this.state.players.get(client.sessionId);
    if (!player) return;
    this.state.players.delete(client.sessionId);
    this.participants.delete(client.sessionId);
    this.positions.delete(client.sessionId);
    if (this.state.owner === player.characterId) {
      const next = this.state.players.values().next().value;
      this.state.owner = next ? next.characterId : '';
    }
    this.broadcastClean('PlayerLeaved', { sessionId: client.sessionId, characterName: player.characterName,
      characterId: player.characterId });
    if (this.turn && this.turn.sessionId === client.sessionId) this.endTurn();
    else if (this.phase === 'starting') this.tryStartBattle();
  }

  isOwner(client) {
    const player = this.state.players.get(client.sessionId);
    return player !== undefined && player.characterId === this.state.owner;
  }

  secondsLeft() {
    return Math.max(0, Math.ceil(PARTY_LIFETIME_SECONDS - (Date.now() - this.createdAt) / 1000));
  }

  playerList() {
    return [...this.state.players.values()].map(playerToMessage);
  }

  monsterList() {
    return [...this.state.monsters.values()].map(monsterToMessage);
  }

  onReadyInLobby(client, ready) {
    if (!this.valid(client, 'PlayerReadyStateInLobby', ready, 'bool')) return;
    const player = this.state.players.get(client.sessionId);
    if (!player) return;
    player.isReadyInLobby = ready;
    this.broadcastClean('PlayerReadyStateInLobby', { characterId: player.characterId, isReadyInLobby: ready });
  }

  onHandlePlay(client) {
    if (!this.isOwner(client)) {
      client.error(ErrorCode.INVALID_PAYLOAD, 'Only the party leader can start the battle.');
      return;
    }
    this.beginStarting();
    this.broadcastClean('HandlePlay', {});
  }

  onRegisterMonsters(client, message) {
    if (!this.valid(client, 'RegisterRoomMonsters', message, record({ monsters: arrayOf(monsterShape) }))) return;
    if (!this.isOwner(client)) {
      client.error(ErrorCode.INVALID_PAYLOAD, 'Only the party leader can register the monsters.');
      return;
    }
    this.state.monsters.clear();
    for (const entry of message.monsters) {
      const monster = new schema.DomainMultiplayerMonster();
      monster.uniqId = entry.uniqId;
      monster.monsterName = entry.monsterName;
      monster.isBoss = entry.isBoss === true;
      // A party's monsters start alive: the client leaves the flag at its default.
      monster.isAlive = true;
      this.state.monsters.set(entry.uniqId, monster);
    }
  }

  // --- battle ---

  beginStarting() {
    if (this.phase !== 'lobby') return;
    this.phase = 'starting';
    for (const [sessionId, player] of this.state.players) {
      if (player.isReadyInLobby) this.participants.add(sessionId);
    }
    this.startTimer = this.clock.setTimeout(() => this.startBattle(), BATTLE_START_WAIT_MS);
  }

  onReadyToBattle(client) {
    const player = this.state.players.get(client.sessionId);
    if (!player) return;
    if (this.phase === 'lobby') this.beginStarting();
    this.participants.add(client.sessionId);
    player.isReady = true;
    if (this.phase === 'starting') this.tryStartBattle();
  }

  tryStartBattle() {
    const everyoneIn = [...this.participants].every((id) => this.state.players.get(id)?.isReady);
    if (everyoneIn && this.participants.size > 0) this.startBattle();
  }

  startBattle() {
    if (this.phase !== 'starting') return;
    if (this.startTimer) this.startTimer.clear();
    // Those who never reported in do not take turns.
    for (const id of [...this.participants]) {
      if (!this.state.players.get(id)?.isReady) this.participants.delete(id);
    }
    this.phase = 'battle';
    this.roundQueue = [];
    this.nextTurn();
  }

  livingPlayers() {
    return [...this.state.players.values()].filter((p) => this.participants.has(p.sessionId) && !p.isDead);
  }

  livingMonsters() {
    return [...this.state.monsters.values()].filter((m) => m.isAlive !== false);
  }

  isActorValid(actor) {
    if (actor.kind === 'player') {
      const player = this.state.players.get(actor.sessionId);
      return player !== undefined && this.participants.has(actor.sessionId) && !player.isDead;
    }
    const monster = this.state.monsters.get(actor.uniqId);
    return monster !== undefined && monster.isAlive !== false;
  }

  // The owner runs the monsters while alive in the battle; otherwise the first living member.
  pickController() {
    const living = this.livingPlayers();
    return living.find((p) => p.characterId === this.state.owner) || living[0];
  }

  nextTurn() {
    if (this.turnTimer) {
      this.turnTimer.clear();
      this.turnTimer = null;
    }
    this.turn = null;
    if (this.livingPlayers().length === 0 || this.livingMonsters().length === 0) {
      this.phase = 'over';
      this.state.currentPlayerTurn = '';
      return;
    }
    let actor;
    while (!actor) {
      if (this.roundQueue.length === 0) {
        this.roundQueue = [
          ...this.livingPlayers().map((p) => ({ kind: 'player', sessionId: p.sessionId })),
          ...this.livingMonsters().map((m) => ({ kind: 'monster', uniqId: m.uniqId })),
        ];
      }
      const candidate = this.roundQueue.shift();
      if (this.isActorValid(candidate)) actor = candidate;
    }
    if (actor.kind === 'player') {
      const player = this.state.players.get(actor.sessionId);
      this.turn = actor;
      this.state.currentPlayerTurn = player.characterName;
      this.broadcastClean('EndMultiplayerTurn', { characterName: player.characterName, characterId: player.characterId });
    } else {
      const controller = this.pickController();
      this.turn = { ...actor, sessionId: controller.sessionId };
      // The controller's client asks whose turn it is before its monster acts.
      this.state.currentPlayerTurn = controller.characterName;
      this.broadcastClean('ControlMonster', { uniqId: actor.uniqId, currentPlayerName: controller.characterName });
    }
    this.turnTimer = this.clock.setTimeout(() => this.endTurn(), TURN_WATCHDOG_MS);
  }

  endTurn() {
    if (this.phase !== 'battle') return;
    this.state.totalTurns += 1;
    this.nextTurn();
  }

  onEndPlayerTurn(client) {
    if (this.turn && this.turn.kind === 'player' && this.turn.sessionId === client.sessionId) this.endTurn();
  }

  onEndMonsterTurn(client) {
    if (this.turn && this.turn.kind === 'monster' && this.turn.sessionId === client.sessionId) this.endTurn();
  }

  onBattleMessage(client, message) {
    if (!this.valid(client, 'BattleMessage', message, record({ type: 'any', instigatorId: 'string?', targetId: 'string?' }))) {
      return;
    }
    const type = enumName(message.type, BATTLE_EVENTS);
    if (type === null) {
      client.error(ErrorCode.INVALID_PAYLOAD, `Invalid BattleMessage: unknown type ${String(message.type)}`);
      return;
    }
    // Answers to a position question are kept here; passing them on would make every other
    // client answer again.
    if (type === 'AskForPositions') {
      this.positions.set(client.sessionId, message.objectValue ?? null);
      return;
    }
    this.trackDeaths(type, message);
    this.broadcast('BattleMessage', message, { except: client });
    if (this.phase === 'battle' && (this.livingPlayers().length === 0 || this.livingMonsters().length === 0)) this.nextTurn();
  }

  trackDeaths(type, message) {
    let deadId = null;
    if (type === 'DealDamageToTarget' && toNumber(message.intValue) === 0) deadId = message.targetId;
    if (type === 'SyncHp' && isObject(message.objectValue) && toNumber(message.objectValue.currentHp) <= 0) {
      deadId = message.instigatorId;
    }
    if (!deadId) return;
    const monster = this.state.monsters.get(deadId);
    if (monster) monster.isAlive = false;
    for (const player of this.state.players.values()) {
      if (player.characterId === deadId) player.isDead = true;
    }
  }
}

module.exports = { PartyRoom, PARTY_LIFETIME_SECONDS };
