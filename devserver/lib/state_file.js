'use strict';
// The state file between runs: read once at start (a damaged one stops the server rather than
// being replaced by the seed), written whole through a neighbour file and a rename, so that a
// crash at any moment leaves either the previous state or the new one on disk.
const fs = require('fs');
const path = require('path');
const json = require('./json');
const { State } = require('./state');

class StateFileError extends Error {}

// A test makes one step of the next writes fail: 'write' stops after half the bytes.
let failAt = null;
function failWritesAtForTesting(step) {
  failAt = step;
}
function injected(step) {
  if (failAt !== step) return;
  const err = new Error(`injected failure at ${step}`);
  err.code = 'EIO';
  throw err;
}

function writeAll(fd, bytes) {
  let offset = 0;
  if (failAt === 'write') {
    fs.writeSync(fd, bytes, 0, Math.floor(bytes.length / 2));
    injected('write');
  }
  while (offset < bytes.length) offset += fs.writeSync(fd, bytes, offset, bytes.length - offset);
}

// The rename itself is only durable once the folder is synced; a folder that cannot be
// synced does not undo the write.
function syncFolder(folder) {
  let fd;
  try {
    fd = fs.openSync(folder, 'r');
    fs.fsyncSync(fd);
  } catch {
    // Some file systems refuse to sync a folder.
  } finally {
    if (fd !== undefined) fs.closeSync(fd);
  }
}

function writeAtomically(file, text) {
  const folder = path.dirname(file);
  fs.mkdirSync(folder, { recursive: true });
  const temp = path.join(folder, `.${path.basename(file)}.${process.pid}.tmp`);
  let fd;
  try {
    fd = fs.openSync(temp, 'w', 0o600);
    writeAll(fd, Buffer.from(text, 'utf8'));
    injected('sync');
    fs.fsyncSync(fd);
    fs.closeSync(fd);
    fd = undefined;
    injected('rename');
    fs.renameSync(temp, file);
  } catch (err) {
    if (fd !== undefined) fs.closeSync(fd);
    fs.rmSync(temp, { force: true });
    throw err;
  }
  syncFolder(folder);
}

// The state to start with: the state file when there is one, otherwise (or with `fresh`) the
// seed. Anything wrong with an existing state file is a StateFileError naming the file; the
// file itself is left as it is.
async function loadState({ stateFile, seedFile, fresh = false }) {
  if (stateFile && !fresh) {
    let text = null;
    try {
      text = fs.readFileSync(stateFile, 'utf8');
    } catch (err) {
      if (err.code !== 'ENOENT') throw new StateFileError(`cannot read the state file ${stateFile}: ${err.message}`);
    }
    if (text !== null) {
      try {
        return { state: await State.fromDocument(json.parse(text)), source: stateFile };
      } catch (err) {
        throw new StateFileError(`the state file ${stateFile} is damaged: ${err.message}`);
      }
    }
  }
  return { state: await State.load(seedFile), source: seedFile };
}

// Puts a state file that `fresh` starts over aside as FILE.bak (replacing an older one).
// Returns the backup's path, or null when there was no file.
function keepBackup(stateFile) {
  const backup = `${stateFile}.bak`;
  try {
    fs.renameSync(stateFile, backup);
  } catch (err) {
    if (err.code === 'ENOENT') return null;
    throw err;
  }
  return backup;
}

// Saves the state to its file, skipping a write when nothing changed since the last one.
class StateSaver {
  constructor(state, file, { delayMs = 100, onError = () => {} } = {}) {
    this.state = state;
    this.file = file;
    this.delayMs = delayMs;
    this.onError = onError;
    this.lastSaved = null;
    this.timer = null;
  }

  // Throws when the file cannot be written.
  saveNow() {
    this.cancel();
    const text = json.stringify(this.state.toDocument());
    if (text === this.lastSaved) return false;
    writeAtomically(this.file, text);
    this.lastSaved = text;
    return true;
  }

  // Coalesces a burst of changes into one write soon after the last of them.
  saveSoon() {
    if (this.timer) return;
    this.timer = setTimeout(() => {
      this.timer = null;
      try {
        this.saveNow();
      } catch (err) {
        this.onError(err);
      }
    }, this.delayMs);
  }

  cancel() {
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
  }
}

module.exports = { loadState, keepBackup, writeAtomically, StateSaver, StateFileError, failWritesAtForTesting };
