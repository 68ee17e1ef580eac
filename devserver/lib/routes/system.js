'use strict';
const path = require('path');
const fs = require('fs');
const { ok, wrap, badRequest, notFound } = require('../envelope');
const { checkBody, optional, record } = require('../validate');

const MAX_KEPT_ERRORS = 1000;
// A served name is one plain file of the static folder: no separators, no dot files.
const PLAIN_FILE_NAME = /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/;

function install(app, ctx) {
  const { state } = ctx;

  // The client's internet probe sends HEAD to the root; express answers HEAD from GET.
  app.get('/', (_req, res) => ok(res, null));

  app.get('/system/healthcheck', (_req, res) => {
    ok(res, { status: 'ok', isMaintenance: state.system.isMaintenance, timestamp: new Date().toISOString() });
  });

  app.get('/system/version', (_req, res) => {
    const { apiVersion, nextApiVersion, isMaintenance } = state.system;
    ok(res, { apiVersion, nextApiVersion, isMaintenance });
  });

  app.get('/database/versions', (_req, res) => {
    const { items, monsters, spells } = state.system.databaseVersions;
    ok(res, { items, monsters, spells });
  });

  app.get('/static/:file', wrap((req, res, next) => {
    const name = req.params.file;
    if (!PLAIN_FILE_NAME.test(name) || name.includes('..')) throw badRequest(`Invalid file name: ${name}`);
    const file = path.join(ctx.staticDir, name);
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      throw notFound(`No such file: ${name}`);
    }
    if (!stat.isFile()) throw notFound(`No such file: ${name}`);
    res.sendFile(name, { root: ctx.staticDir, dotfiles: 'deny' }, (err) => { if (err) next(err); });
  }));

  app.post('/system/error', (req, res) => {
    const body = checkBody(req.body, { error: 'string', stackTrace: 'string?', characterId: 'string?' });
    state.errors.push({
      error: body.error,
      stackTrace: body.stackTrace ?? '',
      characterId: body.characterId ?? '',
      receivedAt: new Date().toISOString(),
    });
    if (state.errors.length > MAX_KEPT_ERRORS) state.errors.splice(0, state.errors.length - MAX_KEPT_ERRORS);
    ok(res, null);
  });

  // Test hooks: look at the kept reports, and switch the maintenance and version settings.
  app.get('/test/errors', (_req, res) => ok(res, state.errors));

  app.post('/test/system', (req, res) => {
    const body = checkBody(req.body, {
      apiVersion: 'int?', nextApiVersion: 'int?', isMaintenance: 'bool?',
      databaseVersions: optional(record({ items: 'int', monsters: 'int', spells: 'int' })),
    });
    for (const key of ['apiVersion', 'nextApiVersion', 'isMaintenance', 'databaseVersions']) {
      if (body[key] !== undefined && body[key] !== null) state.system[key] = body[key];
    }
    ok(res, state.system);
  });
}

module.exports = { install };
