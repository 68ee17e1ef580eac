'use strict';
// What every room of this server shares: payload clean-up, validation replies, and the two
// test messages ("echo" sends a payload straight back; "test_set" changes a state field so a
// client can watch a patch arrive).
const { Room, ErrorCode } = require('@colyseus/core');
const { checkValue, isObject } = require('../validate');

// MessagePack has no "undefined" the client could read; the framework would write an
// extension type for it. Everything sent goes through here.
function clean(value) {
  if (value === undefined || value === null) return null;
  if (typeof value === 'function' || typeof value === 'symbol') return null;
  if (value instanceof Date) return value.toISOString();
  if (Buffer.isBuffer(value) || value instanceof Uint8Array) return value;
  if (Array.isArray(value)) return value.map(clean);
  if (typeof value === 'object') {
    if (typeof value.toJSON === 'function') return clean(value.toJSON());
    const out = {};
    for (const key of Object.keys(value)) {
      if (typeof value[key] === 'function') continue;
      out[key] = clean(value[key]);
    }
    return out;
  }
  return value;
}

// Enumerations travel by member name; numbers are accepted on the way in.
function enumName(value, members) {
  if (typeof value === 'string' && members.includes(value)) return value;
  if (Number.isInteger(value) && value >= 0 && value < members.length) return members[value];
  if (typeof value === 'bigint' && value >= 0n && value < BigInt(members.length)) return members[Number(value)];
  return null;
}

const enumType = (members) => (value, path) =>
  (enumName(value, members) === null ? `${path} must be one of ${members.join(', ')} (or its number)` : null);

const toNumber = (value) => (typeof value === 'bigint' ? Number(value) : value);

class BaseRoom extends Room {
  // Set by the room definitions: { field: 'string' | 'number' | 'boolean' | { map: 'string' } }
  static testFields = {};
  // The server's RoomHooks (test_hooks.js), or null.
  static testHooks = null;

  constructor(...args) {
    super(...args);
    const hooks = this.constructor.testHooks;
    if (!hooks) return;
    // Wrapped here, not in the subclasses: the hooks see every room's joins, leaves and
    // disposal whatever each room does itself.
    const ownJoin = this.onJoin;
    this.onJoin = async (client, options, auth) => {
      if (ownJoin) await ownJoin.call(this, client, options, auth);
      hooks.joined(this, client, options);
    };
    const ownLeave = this.onLeave;
    this.onLeave = async (client, consented) => {
      hooks.left(this, client);
      if (ownLeave) await ownLeave.call(this, client, consented);
    };
    const ownDispose = this.onDispose;
    this.onDispose = async () => {
      hooks.disposed(this);
      if (ownDispose) await ownDispose.call(this);
    };
  }

  // Every handler records what it receives first; "*" catches the types nobody handles.
  onMessage(type, callback) {
    const hooks = this.constructor.testHooks;
    if (!hooks) return super.onMessage(type, callback);
    if (type === '*') {
      return super.onMessage('*', (client, actualType, message) => {
        hooks.received(this, client, actualType, message);
        return callback(client, actualType, message);
      });
    }
    return super.onMessage(type, (client, message) => {
      hooks.received(this, client, type, message);
      return callback(client, message);
    });
  }

  onCreate() {
    const hooks = this.constructor.testHooks;
    if (hooks) {
      hooks.created(this);
      this.onMessage('*', () => {});
    }
    this.onMessage('echo', (client, message) => this.reply(client, 'echo', message, { raw: true }));
    this.onMessage('test_set', (client, message) => this.handleTestSet(client, message));
  }

  // The framework catches what a handler throws and hands it here instead of crashing.
  onUncaughtException(error, methodName) {
    console.error(`${this.roomName} (${this.roomId}) ${methodName}: ${error && error.stack || error}`);
  }

  reply(client, type, payload, { raw = false, ...options } = {}) {
    if (payload === undefined && raw) {
      client.send(type, undefined, options);
    } else {
      client.send(type, raw ? payload : clean(payload), options);
    }
  }

  broadcastClean(type, payload, options) {
    this.broadcast(type, clean(payload), options);
  }

  // Answers a malformed message with an error frame; returns false so handlers can stop.
  valid(client, type, message, shape) {
    const error = checkValue(message, shape, type);
    if (error) {
      client.error(ErrorCode.INVALID_PAYLOAD, `Invalid ${type}: ${error}`);
      return false;
    }
    return true;
  }

  handleTestSet(client, message) {
    const fields = this.constructor.testFields;
    if (!isObject(message) || typeof message.field !== 'string' || !(message.field in fields)) {
      client.error(ErrorCode.INVALID_PAYLOAD, `Invalid test_set: field must be one of ${Object.keys(fields).join(', ')}`);
      return;
    }
    const type = fields[message.field];
    const value = toNumber(message.value);
    if (isObject(type)) {
      if (typeof message.key !== 'string' || (value !== null && value !== undefined && typeof value !== type.map)) {
        client.error(ErrorCode.INVALID_PAYLOAD, `Invalid test_set: ${message.field} needs a text key and a ${type.map} value or null`);
        return;
      }
      const map = this.state[message.field];
      if (value === null || value === undefined) map.delete(message.key); else map.set(message.key, value);
    } else {
      if (typeof value !== type) {
        client.error(ErrorCode.INVALID_PAYLOAD, `Invalid test_set: ${message.field} needs a ${type} value`);
        return;
      }
      this.state[message.field] = value;
    }
    // Answered after the patch that carries the change, so the sender knows it has it.
    this.reply(client, 'test_set', message, { afterNextPatch: true });
  }
}

module.exports = { BaseRoom, clean, enumName, enumType, toNumber };
