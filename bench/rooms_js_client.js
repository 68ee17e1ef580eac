'use strict';
// Times the real-time framework's own JavaScript client against the stand-in server, for
// comparison with ours in rooms_bench: join time and message round trip, in seconds.
// Usage: node rooms_js_client.js DEVSERVER_DIR ENDPOINT JOINS ROUND_TRIPS
const path = require('path');
const { Client } = require(path.join(process.argv[2], 'node_modules', 'colyseus.js'));

const endpoint = process.argv[3];
const joins = Number(process.argv[4]);
const roundTrips = Number(process.argv[5]);
const options = { characterName: 'Bench', guildId: 1, partyId: '' };
const payload = { mapId: 'w1_s2', canOpen: false, existingPartyId: null, closedUntil: 0 };

const seconds = (start) => Number(process.hrtime.bigint() - start) / 1e9;

async function main() {
  const client = new Client(endpoint);
  // Warm-up: the first join creates the room.
  await (await client.joinOrCreate('dungeon_room', options)).leave(true);

  const join = [];
  for (let i = 0; i < joins; i++) {
    const start = process.hrtime.bigint();
    const room = await client.joinOrCreate('dungeon_room', options);
    join.push(seconds(start));
    await room.leave(true);
  }

  const room = await client.joinOrCreate('dungeon_room', options);
  let answered = null;
  room.onMessage('echo', () => answered());
  const roundTrip = [];
  for (let i = 0; i < roundTrips; i++) {
    const start = process.hrtime.bigint();
    await new Promise((resolve) => {
      answered = resolve;
      room.send('echo', payload);
    });
    roundTrip.push(seconds(start));
  }
  await room.leave(true);
  process.stdout.write(JSON.stringify({ join, roundTrip }) + '\n');
}

main().then(() => process.exit(0), (err) => {
  console.error(err && err.stack || err);
  process.exit(1);
});
