'use strict';
// Every REST reply is the envelope {success, message, data}. Failures always carry a
// non-2xx status: the client trusts the status over the body's `success`.

class HttpError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

function ok(res, data = null, message = 'OK') {
  res.status(200).json({ success: true, message, data: data === undefined ? null : data });
}

function fail(res, status, message) {
  res.status(status).json({ success: false, message, data: null });
}

const badRequest = (message) => new HttpError(400, message);
const notFound = (message) => new HttpError(404, message);
const conflict = (message) => new HttpError(409, message);
const unauthorized = (message) => new HttpError(401, message);
const forbidden = (message) => new HttpError(403, message);

// Express 4 does not see rejected promises; route them to the error handler.
function wrap(handler) {
  return (req, res, next) => {
    try {
      const result = handler(req, res, next);
      if (result && typeof result.then === 'function') result.catch(next);
    } catch (err) {
      next(err);
    }
  };
}

module.exports = { HttpError, ok, fail, badRequest, notFound, conflict, unauthorized, forbidden, wrap };
