'use strict';
// Join options of the chat, dungeon and life-map rooms: {characterName, guildId, partyId}.
const { ServerError, ErrorCode } = require('@colyseus/core');
const { checkValue, record } = require('../validate');
const { enumType, enumName } = require('./base_room');
const { GUILDS } = require('../formulas');

const shape = record({ characterName: 'string', guildId: enumType(GUILDS), partyId: 'string?' });

function readJoinOptions(options) {
  const error = checkValue(options, shape, 'options');
  if (error) throw new ServerError(ErrorCode.INVALID_PAYLOAD, `Invalid join options: ${error}`);
  return { characterName: options.characterName, guild: enumName(options.guildId, GUILDS), partyId: options.partyId || '' };
}

module.exports = { readJoinOptions };
