'use strict';
// Small body checker: a shape maps each key to a type; the first mismatch is reported
// with its path so a bad request says exactly what was wrong.
const { badRequest } = require('./envelope');

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;
const INT64_MIN = -(2n ** 63n);
const INT64_MAX = 2n ** 63n - 1n;

// Integers past what a double holds exactly arrive as BigInt (lib/json.js); either way an int64
// must fit 64 bits, or the client cannot read it back.
const isInt64 = (v) => (typeof v === 'bigint' && v >= INT64_MIN && v <= INT64_MAX) ||
  (Number.isInteger(v) && v >= -(2 ** 63) && v < 2 ** 63);

// Sums of stored 32-bit fields stop at the limits instead of growing past what the client reads.
const addInt32 = (a, b) => Math.min(INT32_MAX, Math.max(INT32_MIN, a + b));

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

const TYPES = {
  id: (v) => typeof v === 'string' && v.length > 0,
  string: (v) => typeof v === 'string',
  int: (v) => Number.isInteger(v) && v >= INT32_MIN && v <= INT32_MAX,
  int64: isInt64,
  number: (v) => typeof v === 'number' && Number.isFinite(v),
  bool: (v) => typeof v === 'boolean',
  object: isObject,
  array: Array.isArray,
  any: () => true,
};

const DESCRIPTIONS = {
  id: 'a non-empty text',
  string: 'a text',
  int: 'a 32-bit integer',
  int64: 'a 64-bit integer',
  number: 'a number',
  bool: 'a boolean',
  object: 'an object',
  array: 'an array',
  any: 'a value',
};

// Type descriptors: a name from TYPES, the same name with '?' (null or absent allowed),
// arrayOf(d), record(shape), nullable(d) (present, maybe null), optional(d) (absent, null or d),
// oneOf(values), or a function (v) => error text | null.
const arrayOf = (item) => ({ arrayOf: item });
const record = (shape) => ({ record: shape });
const nullable = (inner) => ({ nullable: inner });
const optional = (inner) => ({ optional: inner });
const oneOf = (values) => ({ oneOf: values });

function checkValue(value, type, path) {
  if (typeof type === 'string') {
    const optional = type.endsWith('?');
    const name = optional ? type.slice(0, -1) : type;
    if (optional && (value === null || value === undefined)) return null;
    if (value === undefined) return `missing ${path}`;
    return TYPES[name](value) ? null : `${path} must be ${DESCRIPTIONS[name]}`;
  }
  if (typeof type === 'function') return type(value, path);
  if (type.optional) {
    if (value === null || value === undefined) return null;
    return checkValue(value, type.optional, path);
  }
  if (type.nullable) {
    if (value === undefined) return `missing ${path}`;
    if (value === null) return null;
    return checkValue(value, type.nullable, path);
  }
  if (value === undefined) return `missing ${path}`;
  if (type.oneOf) {
    return type.oneOf.includes(value) ? null : `${path} must be one of ${type.oneOf.map((v) => JSON.stringify(v)).join(', ')}`;
  }
  if (type.arrayOf) {
    if (!Array.isArray(value)) return `${path} must be an array`;
    for (let i = 0; i < value.length; i++) {
      const error = checkValue(value[i], type.arrayOf, `${path}[${i}]`);
      if (error) return error;
    }
    return null;
  }
  if (type.record) {
    if (!isObject(value)) return `${path} must be an object`;
    for (const key of Object.keys(type.record)) {
      const error = checkValue(value[key], type.record[key], `${path}.${key}`);
      if (error) return error;
    }
    return null;
  }
  throw new Error(`unknown type descriptor at ${path}`);
}

// Throws a 400 when `body` does not fit `shape`; returns the body otherwise.
function checkBody(body, shape) {
  const error = checkValue(body, record(shape), 'body');
  if (error) throw badRequest(`Invalid request: ${error}`);
  return body;
}

module.exports = { checkBody, checkValue, arrayOf, record, nullable, optional, oneOf, isObject, addInt32, INT32_MAX };
