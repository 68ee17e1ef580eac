'use strict';
const { notFound, badRequest } = require('../envelope');

function characterOf(state, id) {
  const character = state.character(id);
  if (!character) throw notFound(`Character not found: ${id}`);
  return character;
}

// Pages in paths are counted from 1.
function pageOf(text) {
  if (!/^\d+$/.test(text) || Number(text) < 1) throw badRequest('Page must be a whole number from 1.');
  return Number(text);
}

function pageSlice(list, page, size) {
  const start = (page - 1) * size;
  return list.slice(start, start + size);
}

function shuffled(list) {
  const out = [...list];
  for (let i = out.length - 1; i > 0; i--) {
    const j = Math.floor(Math.random() * (i + 1));
    [out[i], out[j]] = [out[j], out[i]];
  }
  return out;
}

module.exports = { characterOf, pageOf, pageSlice, shuffled };
