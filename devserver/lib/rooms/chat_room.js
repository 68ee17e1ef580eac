'use strict';
// "chat_room": global, guild, party and private lines, stamped and routed by channel, and the
// recent lines of a channel on request.
const { BaseRoom, enumName, enumType } = require('./base_room');
const { record } = require('../validate');
const { readJoinOptions } = require('./join_options');
const { GUILDS } = require('../formulas');
const { ChatRoomState } = require('./schema');

const CHANNELS = ['Global', 'Guild', 'Party', 'Private'];
const SUB_TYPES = ['None', 'PartyInvite', 'GuildWar', 'RareLoot'];
const KEPT_LINES = 200;
const HISTORY_LINES = 50;

const lineShape = record({
  from: 'string',
  to: 'string?',
  type: enumType(CHANNELS),
  subType: enumType(SUB_TYPES),
  content: 'string?',
  timestamp: 'any',
  guildId: enumType(GUILDS),
  partyId: 'string?',
  data: 'any',
});

const historyShape = record({ type: enumType(CHANNELS), guildId: enumType(GUILDS), partyId: 'string?' });

class ChatRoom extends BaseRoom {
  static testFields = { messages: { map: 'string' } };

  onCreate(options) {
    super.onCreate(options);
    this.setState(new ChatRoomState());
    this.autoDispose = false;
    this.lines = [];
    this.members = new Map();
    this.onMessage('chat_message', (client, message) => this.onLine(client, message));
    this.onMessage('chat_history', (client, message) => this.onHistory(client, message));
  }

  onAuth(_client, options) {
    readJoinOptions(options);
    return true;
  }

  onJoin(client, options) {
    this.members.set(client.sessionId, readJoinOptions(options));
  }

  onLeave(client) {
    this.members.delete(client.sessionId);
  }

  onLine(client, message) {
    if (!this.valid(client, 'chat_message', message, lineShape)) return;
    const member = this.members.get(client.sessionId);
    const line = {
      from: message.from,
      to: message.to ?? null,
      type: enumName(message.type, CHANNELS),
      subType: enumName(message.subType, SUB_TYPES),
      content: message.content ?? null,
      timestamp: Date.now(),
      guildId: enumName(message.guildId, GUILDS),
      partyId: message.partyId ?? null,
      data: message.data ?? null,
    };
    // Guild and party change while the room stays joined; the lines say what they are now.
    member.guild = line.guildId;
    if (line.partyId !== null) member.partyId = line.partyId;
    this.lines.push(line);
    if (this.lines.length > KEPT_LINES) this.lines.splice(0, this.lines.length - KEPT_LINES);
    for (const other of this.clients) {
      if (other === client || this.reaches(line, this.members.get(other.sessionId))) this.reply(other, 'chat_message', line);
    }
  }

  reaches(line, member) {
    if (!member) return false;
    switch (line.type) {
      case 'Global': return true;
      case 'Guild': return member.guild === line.guildId;
      case 'Party': return Boolean(line.partyId) && member.partyId === line.partyId;
      case 'Private': return member.characterName === line.to;
      default: return false;
    }
  }

  onHistory(client, message) {
    if (!this.valid(client, 'chat_history', message, historyShape)) return;
    const type = enumName(message.type, CHANNELS);
    const guild = enumName(message.guildId, GUILDS);
    const partyId = message.partyId || '';
    const member = this.members.get(client.sessionId);
    member.guild = guild;
    member.partyId = partyId;
    const wanted = this.lines.filter((line) => {
      if (line.type !== type) return false;
      switch (type) {
        case 'Guild': return line.guildId === guild;
        case 'Party': return partyId !== '' && line.partyId === partyId;
        case 'Private': return line.to === member.characterName || line.from === member.characterName;
        default: return true;
      }
    });
    this.reply(client, 'chat_history', { type, messages: wanted.slice(-HISTORY_LINES) });
  }
}

module.exports = { ChatRoom, CHANNELS, SUB_TYPES };
