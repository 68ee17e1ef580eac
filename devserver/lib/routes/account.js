'use strict';
// Accounts: unique logins, passwords kept only as salted scrypt hashes.
const { ok, wrap, badRequest, conflict, unauthorized, notFound } = require('../envelope');
const { checkBody } = require('../validate');
const { newId } = require('../state');
const { hashPassword, verifyPassword } = require('../passwords');

// The same rule the client applies before it sends anything.
function checkCredential(value, fieldName) {
  if (value.length < 4 || value.length > 20) throw badRequest(`${fieldName} must be between 4 and 20 characters long.`);
  if (/\s/.test(value)) throw badRequest(`${fieldName} cannot contain whitespace characters.`);
}

function install(app, ctx) {
  const { state } = ctx;

  app.post('/account/create', wrap(async (req, res) => {
    const body = checkBody(req.body, { login: 'string', password: 'string', email: 'string?' });
    checkCredential(body.login, 'Login');
    checkCredential(body.password, 'Password');
    if (state.accounts.some((a) => a.login === body.login)) throw conflict('This login is already taken.');
    const passwordHash = await hashPassword(body.password);
    // Checked again: another create may have taken the login while the hash was computed.
    if (state.accounts.some((a) => a.login === body.login)) throw conflict('This login is already taken.');
    const account = { id: newId(), login: body.login, email: body.email ?? '', passwordHash, hasBan: false,
      createdAt: new Date().toISOString() };
    state.accounts.push(account);
    ok(res, { id: account.id, login: account.login });
  }));

  // The reply carries back the password the caller sent: the client remembers what the
  // server returns, and the server has no password to return.
  app.post('/account/login', wrap(async (req, res) => {
    const body = checkBody(req.body, { login: 'string', password: 'string' });
    const account = state.accounts.find((a) => a.login === body.login);
    if (!account || !(await verifyPassword(body.password, account.passwordHash))) {
      throw unauthorized('Invalid login or password.');
    }
    ok(res, { id: account.id, login: account.login, password: body.password });
  }));

  app.post('/account/has-ban', (req, res) => {
    const body = checkBody(req.body, { accountId: 'id' });
    const account = state.account(body.accountId);
    if (!account) throw notFound(`Account not found: ${body.accountId}`);
    ok(res, { hasBan: account.hasBan === true });
  });

  // Test hook: ban or unban an account while the server runs.
  app.post('/test/ban', (req, res) => {
    const body = checkBody(req.body, { accountId: 'id', hasBan: 'bool' });
    const account = state.account(body.accountId);
    if (!account) throw notFound(`Account not found: ${body.accountId}`);
    account.hasBan = body.hasBan;
    ok(res, { hasBan: account.hasBan });
  });
}

module.exports = { install };
