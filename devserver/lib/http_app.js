'use strict';
// The REST side: express routes under the envelope, one error handler for everything.
const express = require('express');
const json = require('./json');
const { HttpError, fail } = require('./envelope');

const BODY_LIMIT = '1mb';

// Replies go through our writer so 64-bit integers keep every digit.
function installJsonReplies(app) {
  app.response.json = function sendJson(body) {
    if (!this.get('Content-Type')) this.type('application/json; charset=utf-8');
    return this.send(json.stringify(body));
  };
}

function parseJsonBody(req, _res, next) {
  if (typeof req.body !== 'string') {
    req.body = {};
    return next();
  }
  if (req.body.trim().length === 0) {
    req.body = {};
    return next();
  }
  try {
    req.body = json.parse(req.body);
  } catch (err) {
    return next(new HttpError(400, `Malformed JSON body: ${err.message}`));
  }
  next();
}

function createApp(ctx, routers) {
  const app = express();
  app.disable('x-powered-by');
  installJsonReplies(app);
  app.use(express.text({ type: ['application/json', 'application/*+json'], limit: BODY_LIMIT }));
  app.use(parseJsonBody);

  for (const install of routers) install(app, ctx);

  app.use((req, res) => fail(res, 404, `Not found: ${req.method} ${req.path}`));

  // Four arguments mark this as express's error handler; it answers every failure,
  // including body-parser errors (size, charset) and faults in our own handlers.
  // eslint-disable-next-line no-unused-vars
  app.use((err, req, res, _next) => {
    let status = err instanceof HttpError ? err.status : Number(err.status || err.statusCode) || 500;
    if (status < 400 || status > 599) status = 500;
    const message = status >= 500 ? 'Internal server error' : err.message || 'Bad request';
    if (status >= 500) ctx.log(`error in ${req.method} ${req.originalUrl}: ${err.stack || err}`);
    if (res.headersSent) return res.end();
    fail(res, status, message);
  });
  return app;
}

module.exports = { createApp };
