'use strict';
// Guilds: assignment of guildless characters.
const { ok, notFound } = require('../envelope');
const { checkBody } = require('../validate');

const GUILD_NAMES = ['Flameborn', 'Frostveil'];

function install(app, ctx) {
  const { state } = ctx;

  const characterOf = (id) => {
    const character = state.character(id);
    if (!character) throw notFound(`Character not found: ${id}`);
    return character;
  };

  // A guildless character joins the smaller guild (Flameborn on a tie); a member keeps its own.
  app.post('/guild/assign-to-guild', (req, res) => {
    const body = checkBody(req.body, { characterId: 'id' });
    const character = characterOf(body.characterId);
    if (!GUILD_NAMES.includes(character.record.guild)) {
      const count = (guild) => state.characters.filter((c) => c.record.guild === guild).length;
      character.record.guild = count('Frostveil') < count('Flameborn') ? 'Frostveil' : 'Flameborn';
    }
    ok(res, { result: character.record.guild });
  });
}

module.exports = { install, GUILD_NAMES };
