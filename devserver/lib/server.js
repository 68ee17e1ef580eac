'use strict';
// One http server on 127.0.0.1 carries both the REST routes and the real-time framework
// (its matchmaking routes and WebSocket upgrades).
const http = require('http');
const { Server, matchMaker } = require('@colyseus/core');
const { WebSocketTransport } = require('@colyseus/ws-transport');
const { createApp } = require('./http_app');
const rooms = require('./rooms');
const testHooks = require('./rooms/test_hooks');

const HOST = '127.0.0.1';
// Room payloads carry whole characters with their inventories; the transport's 4 KiB
// default would drop such frames (close 1009).
const MAX_PAYLOAD = 1024 * 1024;

const ROUTERS = [
  // First, so an armed failure answers before any route runs.
  require('./routes/fail_next').install,
  require('./routes/system').install,
  require('./routes/account').install,
  require('./routes/character').install,
  require('./routes/guild').install,
  require('./routes/pvp').install,
  require('./routes/player_store').install,
  testHooks.install,
];

// The framework logs through this object; keep stdout for the one "listening on" line.
const stderrLogger = {
  debug: (...args) => console.error(...args),
  info: (...args) => console.error(...args),
  warn: (...args) => console.error(...args),
  error: (...args) => console.error(...args),
  log: (...args) => console.error(...args),
};

// How often the transport pings each client; two missed pongs drop it.
const DEFAULT_PING_INTERVAL_MS = 3000;

async function startServer({ state, staticDir, port, log = (line) => console.error(line), pingInterval = DEFAULT_PING_INTERVAL_MS }) {
  const ctx = { state, staticDir, log, roomHooks: new testHooks.RoomHooks(), dungeons: new Map() };
  const app = createApp(ctx, ROUTERS);
  const httpServer = http.createServer(app);
  const transport = new WebSocketTransport({ server: httpServer, maxPayload: MAX_PAYLOAD, pingInterval, pingMaxRetries: 2 });
  // Signals and uncaught errors are ours to handle (the state must be saved first).
  const gameServer = new Server({ transport, greet: false, gracefullyShutdown: false, logger: stderrLogger });
  ctx.gameServer = gameServer;
  rooms.define(gameServer, ctx);

  await gameServer.listen(port, HOST);
  const actualPort = httpServer.address().port;

  let closing = null;
  async function close() {
    if (!closing) {
      closing = (async () => {
        try {
          await gameServer.gracefullyShutdown(false);
        } catch (err) {
          log(`error while shutting down: ${err && err.stack || err}`);
        }
        // Keep-alive HTTP connections would hold the process open.
        if (typeof httpServer.closeAllConnections === 'function') httpServer.closeAllConnections();
      })();
    }
    return closing;
  }

  return { port: actualPort, httpServer, gameServer, matchMaker, close, ctx };
}

module.exports = { startServer, HOST, MAX_PAYLOAD, DEFAULT_PING_INTERVAL_MS };
