'use strict';
// The server's whole memory: loaded from a seed (hand-written) or a saved state file, and
// written back as one JSON document (lib/state_file.js). Seed accounts may carry a plain
// `password`; it is hashed on load and never stored or saved as text.
const fs = require('fs');
const crypto = require('crypto');
const json = require('./json');
const { hashPassword } = require('./passwords');
const { completeSaveData } = require('./records');

const DEFAULT_SYSTEM = {
  apiVersion: 1,
  nextApiVersion: 1,
  isMaintenance: false,
  databaseVersions: { items: 1, monsters: 3, spells: 1 },
};

function newId() {
  return crypto.randomBytes(12).toString('hex');
}

class State {
  constructor() {
    this.system = structuredClone(DEFAULT_SYSTEM);
    this.accounts = [];
    this.characters = [];
    this.guilds = {
      warPoints: { Flameborn: 0, Frostveil: 0 },
      // The guild-war period and the castle's holder; absent means "the current week" and None.
      activeWar: null,
      castleOwner: 'None',
      wars: [],
    };
    this.pvpResults = [];
    this.playerStores = [];
    // Error reports are for looking at while the server runs; they are not saved.
    this.errors = [];
  }

  static async fromDocument(doc) {
    const state = new State();
    if (doc === null || typeof doc !== 'object' || Array.isArray(doc)) throw new Error('state document must be an object');
    if (doc.system) {
      state.system = { ...state.system, ...doc.system };
      state.system.databaseVersions = { ...DEFAULT_SYSTEM.databaseVersions, ...(doc.system.databaseVersions || {}) };
    }
    for (const entry of doc.accounts || []) {
      const account = {
        id: entry.id || newId(),
        login: entry.login,
        email: entry.email || '',
        passwordHash: entry.passwordHash,
        hasBan: entry.hasBan === true,
        createdAt: entry.createdAt || new Date().toISOString(),
      };
      if (typeof account.login !== 'string' || account.login.length === 0) throw new Error('every account needs a login');
      if (!account.passwordHash) {
        if (typeof entry.password !== 'string') throw new Error(`account ${account.login} needs a password or passwordHash`);
        account.passwordHash = await hashPassword(entry.password);
      }
      if (state.accounts.some((a) => a.login === account.login)) throw new Error(`duplicate login ${account.login}`);
      state.accounts.push(account);
    }
    for (const entry of doc.characters || []) {
      let accountId = entry.accountId;
      if (!accountId && entry.accountLogin) {
        const owner = state.accounts.find((a) => a.login === entry.accountLogin);
        if (!owner) throw new Error(`character of unknown account ${entry.accountLogin}`);
        accountId = owner.id;
      }
      const id = entry.record?.id || entry.id || newId();
      state.characters.push({
        accountId: accountId || '',
        createdAt: entry.createdAt || new Date().toISOString(),
        lastActiveAt: entry.lastActiveAt || null,
        lastIdleClaimAt: entry.lastIdleClaimAt || null,
        record: completeSaveData(id, entry.record || {}),
        depot: entry.depot || [],
        dailyMerchant: entry.dailyMerchant || null,
        storeBought: entry.storeBought || null,
        dailyTaskDay: entry.dailyTaskDay || null,
      });
    }
    if (doc.guilds) {
      state.guilds = {
        warPoints: { ...state.guilds.warPoints, ...(doc.guilds.warPoints || {}) },
        activeWar: doc.guilds.activeWar || null,
        castleOwner: doc.guilds.castleOwner || 'None',
        wars: doc.guilds.wars || [],
      };
    }
    state.pvpResults = doc.pvpResults || [];
    state.playerStores = doc.playerStores || [];
    return state;
  }

  character(id) {
    return this.characters.find((c) => c.record.id === id) || null;
  }

  account(id) {
    return this.accounts.find((a) => a.id === id) || null;
  }

  static async load(file) {
    return State.fromDocument(json.parse(fs.readFileSync(file, 'utf8')));
  }

  toDocument() {
    return {
      system: this.system,
      accounts: this.accounts,
      characters: this.characters,
      guilds: this.guilds,
      pvpResults: this.pvpResults,
      playerStores: this.playerStores,
    };
  }
}

module.exports = { State, newId };
