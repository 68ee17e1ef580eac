'use strict';
// The market of player stores: one store per character; listings keep what is left (`qty`)
// and what was sold since the last claim (`qtySold`). Claiming or closing hands the gold,
// and on close the unsold items, to the owner's depot.
const { ok, badRequest, notFound } = require('../envelope');
const { checkBody, addInt32 } = require('../validate');
const R = require('../records');
const { characterOf, pageOf, pageSlice } = require('./common');
const { addToDepot } = require('./character');

const STORES_PAGE_SIZE = 10;
// Coins by value, largest first: gold reaches the depot as the fewest coins.
const COINS = [[2160, 10000], [2152, 100], [2148, 1]];

function listingFrom(item) {
  return { itemId: item.itemId, charges: item.charges, qty: item.qty, price: item.price, socketId: item.socketId,
    socketCharges: item.socketCharges, rarity: item.rarity, rarityEffect: item.rarityEffect ?? '', qtySold: 0 };
}

// A purchase names its listing by everything but the quantities.
function sameListing(a, b) {
  return a.itemId === b.itemId && a.charges === b.charges && a.price === b.price && a.socketId === b.socketId &&
    a.socketCharges === b.socketCharges && a.rarity === b.rarity && (a.rarityEffect ?? '') === (b.rarityEffect ?? '');
}

// What the client reads as a 32-bit total: it stops at the maximum, and so does the payment.
const earnings = (store) => store.items.reduce((sum, item) => addInt32(sum, item.qtySold * item.price), 0);

function payToDepot(character, gold) {
  let left = gold;
  for (const [itemId, value] of COINS) {
    const qty = Math.floor(left / value);
    left -= qty * value;
    if (qty > 0) {
      addToDepot(character, { itemId, qty, charges: 0, isUsedByCharges: false, socketId: 0, socketCharges: 0, rarity: 0,
        rarityEffect: '' });
    }
  }
}

function install(app, ctx) {
  const { state } = ctx;
  const storeOf = (characterId) => state.playerStores.find((s) => s.characterId === characterId) || null;

  app.get('/player-store/:page', (req, res) => {
    const page = pageOf(req.params.page);
    ok(res, { stores: pageSlice(state.playerStores, page, STORES_PAGE_SIZE), totalCount: state.playerStores.length });
  });

  // No store is an answer, not an error: the market then shows an empty one.
  app.post('/player-store/get-store', (req, res) => {
    const body = checkBody(req.body, { merchantId: 'id' });
    ok(res, storeOf(body.merchantId));
  });

  app.post('/player-store/store', (req, res) => {
    const body = checkBody(req.body, { itemEntity: R.storeItem, characterId: 'id' });
    const character = characterOf(state, body.characterId);
    const item = body.itemEntity;
    if (item.qty < 1) throw badRequest('Invalid request: body.itemEntity.qty must be at least 1');
    if (item.price < 1) throw badRequest('The price must be at least 1 gold.');
    if (COINS.some(([coinId]) => coinId === item.itemId)) throw badRequest('Gold cannot be sold.');
    let store = storeOf(body.characterId);
    if (!store) {
      store = { characterId: body.characterId, playerName: character.record.characterName, description: '',
        createdAt: new Date().toISOString(), items: [] };
      state.playerStores.push(store);
    }
    const listing = listingFrom(item);
    store.items.push(listing);
    ok(res, listing);
  });

  // `characterId` is the store's owner; the buyer pays in its own client.
  app.post('/player-store/buy', (req, res) => {
    const body = checkBody(req.body, { itemEntity: R.storeItem, characterId: 'id' });
    const store = storeOf(body.characterId);
    if (!store) throw notFound('This store is closed.');
    const wanted = body.itemEntity;
    if (wanted.qty < 1) throw badRequest('Invalid request: body.itemEntity.qty must be at least 1');
    const listing = store.items.find((i) => sameListing(i, wanted) && i.qty > 0);
    if (!listing) throw notFound('This item is no longer for sale.');
    if (listing.qty < wanted.qty) throw badRequest(`Only ${listing.qty} left for sale.`);
    listing.qty -= wanted.qty;
    listing.qtySold += wanted.qty;
    ok(res, listing);
  });

  app.post('/player-store/claim', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(state, body.characterId);
    const store = storeOf(body.characterId);
    if (!store) throw notFound('You have no store.');
    const totalGold = earnings(store);
    payToDepot(character, totalGold);
    store.items = store.items.filter((i) => i.qty > 0);
    for (const item of store.items) item.qtySold = 0;
    ok(res, { totalGold });
  });

  app.post('/player-store/close', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(state, body.characterId);
    const store = storeOf(body.characterId);
    if (!store) throw notFound('You have no store.');
    const totalGold = earnings(store);
    payToDepot(character, totalGold);
    for (const item of store.items.filter((i) => i.qty > 0)) {
      addToDepot(character, { itemId: item.itemId, qty: item.qty, charges: item.charges, isUsedByCharges: false,
        socketId: item.socketId, socketCharges: item.socketCharges, rarity: item.rarity, rarityEffect: item.rarityEffect });
    }
    state.playerStores.splice(state.playerStores.indexOf(store), 1);
    ok(res, { totalGold });
  });
}

module.exports = { install, STORES_PAGE_SIZE };
