#!/usr/bin/env node
'use strict';
// Stand-in game server for local play and end-to-end tests.
//   node devserver/main.js [--port N] [--seed FILE] [--state FILE] [--static DIR] [--stdin-lifeline]
// --port 0 picks a free port; the port in use is printed as "listening on PORT" once ready.
// --state FILE: loaded instead of the seed when it exists, written on SIGTERM/SIGINT.
// --stdin-lifeline: shut down (saving state) when standard input closes, so a test
// process that dies never leaves its server behind.
const path = require('path');
const fs = require('fs');
const { State } = require('./lib/state');
const { startServer } = require('./lib/server');

const DEFAULT_PORT = 2567;

function usage(message) {
  console.error(`${message}\nusage: node main.js [--port N] [--seed FILE] [--state FILE] [--static DIR] [--stdin-lifeline]`);
  process.exit(2);
}

function parseArgs(argv) {
  const options = {
    port: DEFAULT_PORT,
    seed: path.join(__dirname, 'seed.json'),
    state: null,
    staticDir: path.join(__dirname, 'static'),
    stdinLifeline: false,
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
      case '--stdin-lifeline': options.stdinLifeline = true; break;
      default: usage(`unknown argument: ${arg}`);
    }
  }
  return options;
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const source = options.state && fs.existsSync(options.state) ? options.state : options.seed;
  const state = await State.load(source);
  const server = await startServer({ state, staticDir: options.staticDir, port: options.port });

  let stopping = false;
  async function stop(reason) {
    if (stopping) return;
    stopping = true;
    console.error(`stopping (${reason})`);
    let code = 0;
    try {
      if (options.state) state.save(options.state);
    } catch (err) {
      console.error(`could not save state to ${options.state}: ${err.stack || err}`);
      code = 1;
    }
    await server.close();
    process.exit(code);
  }

  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));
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
