'use strict';
// Guilds: assignment, war points, the active guild-war period, members, opponents and the
// recorded guild-war battles.
const { ok, badRequest } = require('../envelope');
const { checkBody, arrayOf, oneOf, addInt32 } = require('../validate');
const R = require('../records');
const { characterOf, pageOf, pageSlice, shuffled } = require('./common');

const GUILD_NAMES = ['Flameborn', 'Frostveil'];
const MEMBERS_PAGE_SIZE = 10;
const WARS_PAGE_SIZE = 50;
const WAR_DAYS = 7;
const DAY_MS = 24 * 60 * 60 * 1000;

function guildOf(text) {
  if (!GUILD_NAMES.includes(text)) throw badRequest(`Unknown guild: ${text}`);
  return text;
}

// Without a configured period, a war runs for a week from Monday 00:00 UTC.
function currentWar(configured, now = new Date()) {
  if (configured) return configured;
  const start = new Date(Date.UTC(now.getUTCFullYear(), now.getUTCMonth(), now.getUTCDate()));
  start.setUTCDate(start.getUTCDate() - ((start.getUTCDay() + 6) % 7));
  const end = new Date(start.getTime() + WAR_DAYS * DAY_MS);
  return { id: `gw-${start.toISOString().slice(0, 10)}`, startAt: start.toISOString(), endAt: end.toISOString(),
    durationDays: WAR_DAYS };
}

function install(app, ctx) {
  const { state } = ctx;
  const guilds = () => state.guilds;

  // A guildless character joins the smaller guild (Flameborn on a tie); a member keeps its own.
  app.post('/guild/assign-to-guild', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(state, body.characterId);
    if (!GUILD_NAMES.includes(character.record.guild)) {
      const count = (guild) => state.characters.filter((c) => c.record.guild === guild).length;
      character.record.guild = count('Frostveil') < count('Flameborn') ? 'Frostveil' : 'Flameborn';
    }
    ok(res, { result: character.record.guild });
  });

  app.get('/guild/war-points', (_req, res) => {
    const points = guilds().warPoints;
    ok(res, { Flameborn: points.Flameborn ?? 0, Frostveil: points.Frostveil ?? 0 });
  });

  app.get('/guild/active-gw', (_req, res) => {
    const war = currentWar(guilds().activeWar);
    ok(res, { id: war.id, startAt: war.startAt, endAt: war.endAt, durationDays: war.durationDays,
      gcOwner: war.gcOwner ?? guilds().castleOwner ?? 'None' });
  });

  // Test hook: who holds the guild castle from now on.
  app.post('/test/guild', (req, res) => {
    const body = checkBody(req.body, { castleOwner: oneOf(['None', ...GUILD_NAMES]) });
    guilds().castleOwner = body.castleOwner;
    if (guilds().activeWar) guilds().activeWar.gcOwner = body.castleOwner;
    ok(res, { castleOwner: body.castleOwner });
  });

  app.get('/guild/guild-details/:guild/:page', (req, res) => {
    const guild = guildOf(req.params.guild);
    const page = pageOf(req.params.page);
    const members = state.characters.filter((c) => c.record.guild === guild);
    ok(res, { id: guild, guild, warPoints: guilds().warPoints[guild] ?? 0,
      members: pageSlice(members, page, MEMBERS_PAGE_SIZE).map(R.summary), totalCount: members.length });
  });

  app.post('/guild/guild-opponents', (req, res) => {
    const body = checkBody(req.body, { instigatorId: 'id', enemyGuild: oneOf(GUILD_NAMES), lowExp: 'int', highExp: 'int',
      maxCount: 'int' });
    const found = state.characters.filter((c) => c.record.id !== body.instigatorId && c.record.guild === body.enemyGuild &&
      c.record.exp >= body.lowExp && c.record.exp <= body.highExp);
    ok(res, shuffled(found).slice(0, Math.max(0, body.maxCount)).map(R.summary));
  });

  // A battle's points count for the reporting guild and character, won or lost.
  app.post('/guild/guild-war-result', (req, res) => {
    const body = checkBody(req.body, { guild: oneOf(GUILD_NAMES), warPoints: 'int', instigatorId: 'id',
      allies: arrayOf('string'), enemies: arrayOf('string'), isWin: 'bool' });
    if (body.warPoints < 0) throw badRequest('Invalid request: body.warPoints must not be negative');
    const character = characterOf(state, body.instigatorId);
    guilds().warPoints[body.guild] = addInt32(guilds().warPoints[body.guild] ?? 0, body.warPoints);
    character.record.warPoints = addInt32(character.record.warPoints, body.warPoints);
    guilds().wars.push({ guild: body.guild, warPoints: body.warPoints, instigatorId: body.instigatorId,
      allies: [...body.allies], enemies: [...body.enemies], isWin: body.isWin, createdAt: new Date().toISOString() });
    ok(res, null);
  });

  // Newest first.
  app.get('/guild/guild-wars/:guild/:page', (req, res) => {
    const guild = guildOf(req.params.guild);
    const page = pageOf(req.params.page);
    const wars = guilds().wars.filter((w) => w.guild === guild).reverse();
    ok(res, {
      result: pageSlice(wars, page, WARS_PAGE_SIZE).map((w) => {
        const character = state.character(w.instigatorId);
        return { guild: w.guild, warPoints: w.warPoints, instigatorId: w.instigatorId, allies: w.allies,
          enemies: w.enemies, isWin: w.isWin, character: character ? R.summary(character) : null };
      }),
      totalCount: wars.length,
    });
  });
}

module.exports = { install, GUILD_NAMES, MEMBERS_PAGE_SIZE, WARS_PAGE_SIZE };
