'use strict';
// "zl_room": the shared idle-life map. Presence and walking are relayed to the others; a
// newcomer asks for everyone already there.
const { BaseRoom, enumName, enumType } = require('./base_room');
const { record, isObject } = require('../validate');
const { readJoinOptions } = require('./join_options');
const { ZanthLifeRoomState } = require('./schema');

const TYPES = ['Join', 'Move', 'GetPlayers', 'Leave'];
const messageShape = record({ characterId: 'string?', type: enumType(TYPES), objectValue: 'any' });

class ZanthLifeRoom extends BaseRoom {
  static testFields = { test: 'string' };

  onCreate(options) {
    super.onCreate(options);
    this.setState(new ZanthLifeRoomState());
    this.state.test = '';
    // Characters on the map, by session: the entity each sent with Join.
    this.present = new Map();
    this.onMessage('zl_message', (client, message) => this.onZlMessage(client, message));
  }

  onAuth(_client, options) {
    readJoinOptions(options);
    return true;
  }

  onJoin(client, options) {
    client.userData = { characterName: readJoinOptions(options).characterName };
  }

  onLeave(client) {
    const entity = this.present.get(client.sessionId);
    if (!entity) return;
    this.present.delete(client.sessionId);
    this.relayLeave(client, entity.characterId, entity.characterName);
  }

  onZlMessage(client, message) {
    if (!this.valid(client, 'zl_message', message, messageShape)) return;
    const type = enumName(message.type, TYPES);
    const characterId = message.characterId ?? '';
    switch (type) {
      case 'Join': {
        if (!this.valid(client, 'zl_message', message.objectValue, record({ id: 'string?', characterName: 'string' }))) return;
        this.present.set(client.sessionId, { characterId, characterName: message.objectValue.characterName,
          entity: message.objectValue });
        this.broadcastClean('zl_message', { characterId, type, objectValue: message.objectValue }, { except: client });
        break;
      }
      case 'Move': {
        const here = this.present.get(client.sessionId);
        const path = isObject(message.objectValue) ? message.objectValue.path : null;
        if (here && Array.isArray(path) && path.length > 0 && isObject(path[path.length - 1])) {
          const last = path[path.length - 1].worldPosition;
          if (isObject(last)) here.entity.position = { x: last.x ?? 0, y: last.y ?? 0, z: last.z ?? 0 };
        }
        this.broadcastClean('zl_message', { characterId, type, objectValue: message.objectValue ?? null },
          { except: client });
        break;
      }
      case 'GetPlayers': {
        // The asker spawns everything it gets as another player, so its own entry is left out.
        const others = [...this.present].filter(([sessionId]) => sessionId !== client.sessionId)
          .map(([, here]) => here.entity);
        this.reply(client, 'zl_message', { characterId, type, objectValue: others });
        break;
      }
      case 'Leave': {
        const here = this.present.get(client.sessionId);
        this.present.delete(client.sessionId);
        const name = isObject(message.objectValue) && typeof message.objectValue.characterName === 'string'
          ? message.objectValue.characterName : here?.characterName ?? client.userData.characterName;
        this.relayLeave(client, characterId, name);
        break;
      }
      default:
        break;
    }
  }

  relayLeave(client, characterId, characterName) {
    this.broadcastClean('zl_message', { characterId, type: 'Leave', objectValue: { characterName } }, { except: client });
  }
}

module.exports = { ZanthLifeRoom, TYPES };
