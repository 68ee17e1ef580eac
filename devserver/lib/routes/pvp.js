'use strict';
// PvP: the players whose camps stand on a location, and the results of attacks on them.
const { ok, badRequest } = require('../envelope');
const { checkBody } = require('../validate');
const R = require('../records');
const { characterOf, shuffled } = require('./common');

function install(app, ctx) {
  const { state } = ctx;

  app.post('/character/last-location-players', (req, res) => {
    const body = checkBody(req.body, { instigatorId: 'id', maxCount: 'int', locationIndex: 'int' });
    const found = state.characters.filter((c) => c.record.id !== body.instigatorId &&
      c.record.lastLocation === body.locationIndex);
    ok(res, { players: shuffled(found).slice(0, Math.max(0, body.maxCount)).map(R.summary),
      locationIndex: body.locationIndex });
  });

  app.post('/pvp/set-battle-result', (req, res) => {
    const body = checkBody(req.body, { instigatorId: 'id', targetId: 'id', winner: 'id' });
    if (body.winner !== body.instigatorId && body.winner !== body.targetId) {
      throw badRequest('Invalid request: body.winner must be the instigator or the target');
    }
    characterOf(state, body.instigatorId);
    characterOf(state, body.targetId);
    state.pvpResults.push({ instigatorId: body.instigatorId, targetId: body.targetId, winner: body.winner,
      createdAt: new Date().toISOString() });
    ok(res, null);
  });

  // Test hook: the recorded results.
  app.get('/test/pvp-results', (_req, res) => ok(res, state.pvpResults));
}

module.exports = { install };
