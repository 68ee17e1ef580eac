'use strict';
// Small body checker: a shape maps each key to a type; the first mismatch is reported
// with its path so a bad request says exactly what was wrong.
const { badRequest } = require('./envelope');

const INT32_MIN = -2147483648;
const INT32_MAX = 2147483647;

const isObject = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

const TYPES = {
  id: (v) => typeof v === 'string' && v.length > 0,
  string: (v) => typeof v === 'string',
  int: (v) => Number.isInteger(v) && v >= INT32_MIN && v <= INT32_MAX,
  int64: (v) => Number.isInteger(v) || typeof v === 'bigint',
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
  int64: 'an integer',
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

module.exports = { checkBody, checkValue, arrayOf, record, nullable, optional, oneOf, isObject };
