'use strict';
// Room types served on the framework.

function define(_gameServer, _ctx) {
}

module.exports = { define };
