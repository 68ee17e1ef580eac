#!/usr/bin/env node
'use strict';
// Stand-in game server for local play and end-to-end tests.
//   node devserver/main.js [--port N] [--seed FILE] [--state FILE [--fresh] [--save-on-change]]
//                          [--static DIR] [--stdin-lifeline] [--ping-interval MS]
// --port 0 picks a free port; the port in use is printed as "listening on PORT" once ready.
// --state FILE: loaded instead of the seed when it exists, written on SIGTERM/SIGINT/SIGHUP.
// A damaged state file stops the start instead of being replaced by the seed.
// --fresh: start from the seed; an existing state file is kept as FILE.bak.
// --save-on-change: also write the state file shortly after each request that changed it.
// --ping-interval MS: how often the rooms' transport pings each client (default 3000); a client
// that misses two pongs is dropped.
// --stdin-lifeline: shut down (saving state) when standard input closes, so a test
// process that dies never leaves its server behind.
const path = require('path');
const { startServer } = require('./lib/server');
const { loadState, keepBackup, StateSaver, StateFileError } = require('./lib/state_file');

const DEFAULT_PORT = 2567;
const USAGE = 'usage: node main.js [--port N] [--seed FILE] [--state FILE [--fresh] [--save-on-change]] ' +
  '[--static DIR] [--stdin-lifeline] [--ping-interval MS]';

function usage(message) {
  console.error(`${message}\n${USAGE}`);
  process.exit(2);
}

function parseArgs(argv) {
  const options = {
    port: DEFAULT_PORT,
    seed: path.join(__dirname, 'seed.json'),
    state: null,
    fresh: false,
    saveOnChange: false,
    staticDir: path.join(__dirname, 'static'),
    stdinLifeline: false,
    pingInterval: 3000,
  };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) usage(`missing value for ${arg}`);
      return argv[++i];
    };
    switch (arg) {
      case '--port': {
        const text = value();
        const port = Number(text);
        if (!/^\d+$/.test(text) || port > 65535) usage(`bad port: ${text}`);
        options.port = port;
        break;
      }
      case '--seed': options.seed = path.resolve(value()); break;
      case '--state': options.state = path.resolve(value()); break;
      case '--static': options.staticDir = path.resolve(value()); break;
      case '--fresh': options.fresh = true; break;
      case '--save-on-change': options.saveOnChange = true; break;
      case '--stdin-lifeline': options.stdinLifeline = true; break;
      case '--ping-interval': {
        const text = value();
        if (!/^\d+$/.test(text) || Number(text) < 1) usage(`bad ping interval: ${text}`);
        options.pingInterval = Number(text);
        break;
      }
      default: usage(`unknown argument: ${arg}`);
    }
  }
  if ((options.fresh || options.saveOnChange) && !options.state) usage('--fresh and --save-on-change need --state FILE');
  return options;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  let loaded;
  try {
    loaded = await loadState({ stateFile: options.state, seedFile: options.seed, fresh: options.fresh });
  } catch (err) {
    if (!(err instanceof StateFileError)) throw err;
    console.error(`devserver: ${err.message}\n` +
      'The file was left as it is and the server did not start. Repair it, or start from the seed with ' +
      `--fresh (the file is then kept as ${options.state}.bak).`);
    process.exit(1);
  }
  const { state } = loaded;
  const server = await startServer({ state, staticDir: options.staticDir, port: options.port, pingInterval: options.pingInterval });

  const saver = options.state ? new StateSaver(state, options.state, {
    onError: (err) => console.error(`could not save state to ${options.state}: ${err.message}`),
  }) : null;
  if (options.fresh) {
    try {
      const backup = keepBackup(options.state);
      if (backup) console.error(`starting from the seed; the previous state is kept as ${backup}`);
      saver.saveNow();
    } catch (err) {
      console.error(`could not start over ${options.state}: ${err.message}`);
      await server.close();
      process.exit(1);
    }
  }
  if (options.saveOnChange) {
    // Every reply may follow a change; the saver writes only when the document differs.
    server.httpServer.on('request', (_req, res) => res.on('finish', () => saver.saveSoon()));
  }

  let stopping = false;
  async function stop(reason) {
    if (stopping) return;
    stopping = true;
    console.error(`stopping (${reason})`);
    let code = 0;
    try {
      if (saver) saver.saveNow();
    } catch (err) {
      console.error(`could not save state to ${options.state}: ${err.stack || err}`);
      code = 1;
    }
    await server.close();
    process.exit(code);
  }

  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));
  // A closed terminal hangs up the whole process group, this server included.
  process.on('SIGHUP', () => stop('SIGHUP'));
  if (options.stdinLifeline) {
    process.stdin.on('end', () => stop('stdin closed'));
    process.stdin.on('error', () => stop('stdin closed'));
    process.stdin.resume();
  }
  // A fault in one request or room message must not take the server down.
  process.on('uncaughtException', (err) => console.error(`uncaught exception: ${err && err.stack || err}`));
  process.on('unhandledRejection', (err) => console.error(`unhandled rejection: ${err && err.stack || err}`));

  process.stdout.write(`listening on ${server.port}\n`);
}

main().catch((err) => {
  console.error(`devserver failed to start: ${err && err.stack || err}`);
  process.exit(1);
});
