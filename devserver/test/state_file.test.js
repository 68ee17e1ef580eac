'use strict';
// The state file between runs: written whole or not at all, never replaced by the seed when
// damaged, and saved on every way the server is told to stop.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { loadState, writeAtomically, StateFileError, failWritesAtForTesting } = require('../lib/state_file');

const MAIN = path.join(__dirname, '..', 'main.js');
const SEED = { accounts: [{ login: 'alice', password: 'secret1' }] };

function scratch(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-state-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const seed = path.join(dir, 'seed.json');
  fs.writeFileSync(seed, JSON.stringify(SEED));
  return { dir, seed, state: path.join(dir, 'state.json') };
}

// Starts main.js and resolves once it listens; `exited` resolves with its exit code.
function startMain(args) {
  const child = spawn(process.execPath, [MAIN, '--port', '0', ...args], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(signal || code)));
  const ready = new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      stdout += chunk;
      const match = /^listening on (\d+)$/m.exec(stdout);
      if (match) resolve(Number(match[1]));
    });
    exited.then((code) => reject(new Error(`exited with ${code} before listening: ${stderr}`)));
  });
  return { child, ready, exited, stderr: () => stderr };
}

async function post(port, route, body) {
  const reply = await fetch(`http://127.0.0.1:${port}/${route}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  return { status: reply.status, body: await reply.json() };
}

const createAccount = (port, login) => post(port, 'account/create', { login, password: 'pw-123456', email: '' });
const savedLogins = (file) => JSON.parse(fs.readFileSync(file, 'utf8')).accounts.map((a) => a.login);

test('a failed write leaves the previous state file whole and no temporary file behind', async (t) => {
  const { dir, state: file } = scratch(t);
  writeAtomically(file, '{"generation":1}');
  t.after(() => failWritesAtForTesting(null));
  for (const step of ['write', 'sync', 'rename']) {
    failWritesAtForTesting(step);
    assert.throws(() => writeAtomically(file, `{"generation":2,"padding":"${'x'.repeat(4096)}"}`), /injected/, step);
    assert.equal(fs.readFileSync(file, 'utf8'), '{"generation":1}', step);
    assert.deepEqual(fs.readdirSync(dir).sort(), ['seed.json', 'state.json'], step);
  }
  failWritesAtForTesting(null);
  writeAtomically(file, '{"generation":3}');
  assert.equal(fs.readFileSync(file, 'utf8'), '{"generation":3}');
  assert.deepEqual(fs.readdirSync(dir).sort(), ['seed.json', 'state.json']);
});

test('a damaged or unreadable state file is refused, named and left as it is', async (t) => {
  const { dir, seed } = scratch(t);
  const cases = [
    { name: 'empty', text: '' },
    { name: 'cut off mid-write', text: '{"accounts": [{"login": "bo' },
    { name: 'not an object', text: '[1, 2]' },
    { name: 'an account without a login', text: '{"accounts": [{"passwordHash": "scrypt$00$00"}]}' },
    { name: 'a folder, not a file', folder: true },
  ];
  for (const c of cases) {
    const file = path.join(dir, `${c.name.replace(/\W+/g, '-')}.json`);
    if (c.folder) fs.mkdirSync(file);
    else fs.writeFileSync(file, c.text);
    await assert.rejects(loadState({ stateFile: file, seedFile: seed }), (err) => {
      assert.ok(err instanceof StateFileError, `${c.name}: ${err}`);
      assert.ok(err.message.includes(file), `${c.name}: ${err.message}`);
      return true;
    });
    if (!c.folder) assert.equal(fs.readFileSync(file, 'utf8'), c.text, c.name);
  }
  // No file yet is no damage: the seed is the start.
  const fresh = await loadState({ stateFile: path.join(dir, 'absent.json'), seedFile: seed });
  assert.deepEqual(fresh.state.accounts.map((a) => a.login), ['alice']);
});

test('the server does not start over a damaged state file, and --fresh keeps it as a backup', async (t) => {
  const { seed, state } = scratch(t);
  const damaged = '{"accounts": [{"login": "bo';
  fs.writeFileSync(state, damaged);

  const refused = startMain(['--seed', seed, '--state', state]);
  await assert.rejects(refused.ready);
  assert.equal(await refused.exited, 1);
  assert.match(refused.stderr(), /damaged/);
  assert.match(refused.stderr(), /--fresh/);
  assert.equal(fs.readFileSync(state, 'utf8'), damaged);

  const fresh = startMain(['--seed', seed, '--state', state, '--fresh']);
  await fresh.ready;
  assert.equal(fs.readFileSync(`${state}.bak`, 'utf8'), damaged);
  assert.deepEqual(savedLogins(state), ['alice']);
  fresh.child.kill('SIGTERM');
  assert.equal(await fresh.exited, 0);
});

test('every way of telling the server to stop saves its state', async (t) => {
  const ways = [
    { name: 'SIGTERM', stop: (child) => child.kill('SIGTERM') },
    { name: 'SIGINT', stop: (child) => child.kill('SIGINT') },
    { name: 'SIGHUP', stop: (child) => child.kill('SIGHUP') },
    { name: 'standard input closed', stop: (child) => child.stdin.end(), args: ['--stdin-lifeline'] },
  ];
  await Promise.all(ways.map(async (way) => {
    const { seed, state } = scratch(t);
    const server = startMain(['--seed', seed, '--state', state, ...(way.args || [])]);
    const port = await server.ready;
    assert.equal((await createAccount(port, 'newcomer')).status, 200, way.name);
    way.stop(server.child);
    assert.equal(await server.exited, 0, `${way.name}: ${server.stderr()}`);
    assert.deepEqual(savedLogins(state), ['alice', 'newcomer'], way.name);
  }));
});

test('with --save-on-change a killed server keeps what it answered before', async (t) => {
  const { seed, state } = scratch(t);
  const first = startMain(['--seed', seed, '--state', state, '--save-on-change']);
  const port = await first.ready;
  assert.equal((await createAccount(port, 'newcomer')).status, 200);
  // Saved soon after the reply, not only on exit.
  const deadline = Date.now() + 5000;
  while (!(fs.existsSync(state) && savedLogins(state).includes('newcomer'))) {
    assert.ok(Date.now() < deadline, 'the change was not saved while the server ran');
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  first.child.kill('SIGKILL');
  assert.equal(await first.exited, 'SIGKILL');

  const second = startMain(['--seed', seed, '--state', state]);
  const again = await second.ready;
  const login = await post(again, 'account/login', { login: 'newcomer', password: 'pw-123456' });
  assert.equal(login.status, 200, JSON.stringify(login.body));
  second.child.kill('SIGTERM');
  await second.exited;
});
