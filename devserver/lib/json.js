'use strict';
// JSON that keeps 64-bit integers exact. Tick counts (100 ns since year 1) are far beyond
// 2^53, so a plain JSON.parse would hand back a neighbouring value; integers that a double
// cannot hold become BigInt here and are written back digit for digit.
const v8 = require('v8');

v8.setFlagsFromString('--harmony-json-parse-with-source');

const INTEGER_TEXT = /^-?\d+$/;

function reviver(_key, value, context) {
  if (typeof value === 'number' && !Number.isSafeInteger(value) && context && typeof context.source === 'string' &&
      INTEGER_TEXT.test(context.source)) {
    return BigInt(context.source);
  }
  return value;
}

function parse(text) {
  return JSON.parse(text, reviver);
}

function stringify(value) {
  if (value === null || value === undefined) return 'null';
  switch (typeof value) {
    case 'bigint':
      return value.toString();
    case 'number':
      return Number.isFinite(value) ? String(value) : 'null';
    case 'boolean':
      return value ? 'true' : 'false';
    case 'string':
      return JSON.stringify(value);
    case 'object': {
      if (typeof value.toJSON === 'function') return stringify(value.toJSON());
      if (Array.isArray(value)) return `[${value.map(stringify).join(',')}]`;
      const parts = [];
      for (const key of Object.keys(value)) {
        const item = value[key];
        if (typeof item === 'function') continue;
        parts.push(`${JSON.stringify(key)}:${stringify(item)}`);
      }
      return `{${parts.join(',')}}`;
    }
    default:
      return 'null';
  }
}

module.exports = { parse, stringify };
