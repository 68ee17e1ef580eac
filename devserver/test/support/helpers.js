'use strict';
// In-process server and small waiting helpers for the smoke tests.
const Colyseus = require('colyseus.js');
const { State } = require('../../lib/state');
const { startServer } = require('../../lib/server');
const path = require('path');

async function withServer(doc = {}) {
  const state = await State.fromDocument(doc);
  const server = await startServer({ state, staticDir: path.join(__dirname, '..', '..', 'static'), port: 0, log: () => {} });
  server.client = new Colyseus.Client(`ws://127.0.0.1:${server.port}`);
  server.base = `http://127.0.0.1:${server.port}`;
  return server;
}

// Collects every message of a room so a test can wait for the next one of a type, or check
// that none came.
function inbox(room) {
  const queue = [];
  const waiters = [];
  room.onMessage('*', (type, message) => {
    const index = waiters.findIndex((w) => w.type === type);
    if (index >= 0) waiters.splice(index, 1)[0].resolve(message);
    else queue.push({ type, message });
  });
  return {
    next(type, timeoutMs = 3000) {
      const index = queue.findIndex((m) => m.type === type);
      if (index >= 0) return Promise.resolve(queue.splice(index, 1)[0].message);
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(new Error(`no "${type}" within ${timeoutMs} ms`)), timeoutMs);
        waiters.push({ type, resolve: (m) => { clearTimeout(timer); resolve(m); } });
      });
    },
    has(type) {
      return queue.some((m) => m.type === type);
    },
  };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function post(server, route, body) {
  const reply = await fetch(`${server.base}/${route}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  return { status: reply.status, body: await reply.json() };
}

async function get(server, route) {
  const reply = await fetch(`${server.base}/${route}`);
  return { status: reply.status, body: await reply.json() };
}

module.exports = { withServer, inbox, sleep, post, get };
