'use strict';
// Test hook for the client's refusal paths: `POST /test/fail-next` {path, status, message}
// makes the next request of that path (any method) answer with that status and a failure
// envelope, once; the route itself does not run, so the state stays as it was.
const { ok, fail, badRequest } = require('../envelope');
const { checkBody } = require('../validate');

// "character/depot/add" and "/character/depot/add" name the same path.
const normalise = (path) => (path.startsWith('/') ? path : `/${path}`);

function install(app) {
  const pending = new Map();

  app.post('/test/fail-next', (req, res) => {
    const body = checkBody(req.body, { path: 'string', status: 'int', message: 'string' });
    if (body.status < 400 || body.status > 599) throw badRequest('status must be between 400 and 599');
    pending.set(normalise(body.path), { status: body.status, message: body.message });
    ok(res, null);
  });

  app.use((req, res, next) => {
    const failure = pending.get(req.path);
    if (!failure) return next();
    pending.delete(req.path);
    fail(res, failure.status, failure.message);
  });
}

module.exports = { install };
