// Room client speed: join time and message round trip of our client against the stand-in
// server, beside the same measurements of the framework's own JavaScript client against the
// same server in the same run (the ratio is what counts); and the state decoder's throughput on
// a large party state and a patch touching all of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/rooms/room_client.h"
#include "engine/rooms/schema_decoder.h"
#include "engine/rooms/schema_writer.h"
#include "engine/testing/test_engine.h"
#include "social/room_state_schemas.h"
#include "tests/support/devserver_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::json::Json;

// These counts fix the iterations of our benchmarks and are also passed to the JavaScript client,
// so both sides are asked for the same number of samples.
constexpr int kJoins = 40;
constexpr int kRoundTrips = 400;

// Both point at locals of main, which sets them before the benchmarks run and keeps the objects
// alive until after the ratios are printed. Nothing here owns or frees them.
testsupport::DevServer* g_server = nullptr;
engine::testing::TestEngine* g_engine = nullptr;

const engine::RoomOptions kOptions = {{"characterName", "Bench"}, {"guildId", 1}, {"partyId", ""}};
const Json kPayload = {{"mapId", "w1_s2"}, {"canOpen", false}, {"existingPartyId", nullptr}, {"closedUntil", 0}};

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Steps frames back to back, only yielding the processor between them so the loopback peer is
// not starved: what is measured is the client, not a frame rate.
template <class Done>
void RunUntil(Done done) {
    // The deadline turns a silent server into an error instead of an endless loop. The condition
    // is tested before a frame is stepped, so one that already holds returns at once.
    const auto limit = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > limit) throw std::runtime_error("the stand-in server did not answer in time");
        g_engine->Step();
        std::this_thread::yield();
    }
}

// Turns a task's outcome into plain variables that a frame loop can poll. The task is taken by
// value so that it lives in the coroutine's own frame; out and failed are only pointed to and must
// outlive the coroutine. The exception's text is dropped.
template <class T>
engine::Task<> Collect(engine::Task<T> task, std::optional<T>* out, bool* failed) {
    try {
        out->emplace(co_await std::move(task));
    } catch (const std::exception&) {
        *failed = true;
    }
}

// Runs a task to its end from ordinary code by stepping frames until Collect has stored a value or
// a failure. The two result variables are declared before the running task, so they are destroyed
// after it, also when RunUntil throws on a timeout.
template <class T>
T Finish(engine::Task<T> task) {
    std::optional<T> value;
    bool failed = false;
    engine::Task<> running = Collect(std::move(task), &value, &failed);
    RunUntil([&] { return value.has_value() || failed; });
    if (failed) throw std::runtime_error("room operation failed");
    return std::move(*value);
}

std::shared_ptr<engine::Room<game::schema::DungeonRoomState>> JoinDungeon(const engine::RoomClient& client) {
    return Finish(client.JoinOrCreate<game::schema::DungeonRoomState>("dungeon_room", kOptions));
}

struct Summary {
    std::vector<double> ours, js;
};
// Samples in seconds, appended by the join and round-trip benchmarks and read by main once they
// have finished.
Summary g_join, g_roundTrip;

double Mean(const std::vector<double>& v) { return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / v.size(); }

void BM_JoinOurClient(benchmark::State& state) {
    engine::RoomClient client(g_server->RoomsUrl());
    Finish(JoinDungeon(client)->Leave());  // the first join creates the room
    for (auto _ : state) {
        const auto start = Clock::now();
        auto room = JoinDungeon(client);
        // The clock is read before the room is left, so leaving is not part of the join time.
        // Under UseManualTime the library counts only what SetIterationTime reports.
        const double elapsed = Seconds(start);
        state.SetIterationTime(elapsed);
        g_join.ours.push_back(elapsed);
        Finish(room->Leave());
    }
}
BENCHMARK(BM_JoinOurClient)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kJoins);

void BM_RoundTripOurClient(benchmark::State& state) {
    engine::RoomClient client(g_server->RoomsUrl());
    auto room = JoinDungeon(client);
    int answers = 0;
    // The handler runs while RunUntil steps frames, and the loop below sees the reply as a rise of
    // this counter above the value noted before sending.
    room->OnMessage("echo", [&](const Json&) { ++answers; });
    for (auto _ : state) {
        const int before = answers;
        const auto start = Clock::now();
        // The task is held in a variable until the echo has arrived. The time covers the call to
        // Send as well as the frames stepped until the answer is noticed.
        engine::Task<> sent = room->Send("echo", kPayload);
        RunUntil([&] { return answers > before; });
        const double elapsed = Seconds(start);
        state.SetIterationTime(elapsed);
        g_roundTrip.ours.push_back(elapsed);
    }
    Finish(room->Leave());
}
BENCHMARK(BM_RoundTripOurClient)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kRoundTrips);

// The framework's client runs once, as a child process, and reports its own timings.
const Json& JsTimings() {
    // The child process runs on the first call, and the join and round-trip replays share its
    // result. If the lambda throws, the static stays uninitialised and the next call starts the
    // process again.
    static const Json timings = [] {
        const std::string command =
            fmt::format("'{}' '{}/bench/rooms_js_client.js' '{}' '{}' {} {}", testsupport::DevServer::NodePath(),
                        testsupport::DevServer::RepoRoot(), testsupport::DevServer::DevServerDir(),
                        g_server->RoomsUrl(), kJoins, kRoundTrips);
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) throw std::runtime_error("cannot start node");
        std::string out;
        // The output is read to its end before pclose; otherwise the child could block on a full
        // pipe while we wait for it to exit.
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (::pclose(pipe) != 0) throw std::runtime_error("the JavaScript client failed: " + out);
        return Json::parse(out);
    }();
    return timings;
}

// Feeds recorded timings to the library as if they were measured here, so both clients appear in
// one report. The samples must be in seconds and there must be at least one; the index wraps round
// if the library asks for more iterations than were recorded.
void ReplayJs(benchmark::State& state, const char* key, std::vector<double>& summary) {
    const auto& samples = JsTimings()[key];
    size_t i = 0;
    for (auto _ : state) {
        const double elapsed = samples.at(i++ % samples.size()).get<double>();
        state.SetIterationTime(elapsed);
        summary.push_back(elapsed);
    }
}

void BM_JoinFrameworkJsClient(benchmark::State& state) { ReplayJs(state, "join", g_join.js); }
BENCHMARK(BM_JoinFrameworkJsClient)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kJoins);

void BM_RoundTripFrameworkJsClient(benchmark::State& state) { ReplayJs(state, "roundTrip", g_roundTrip.js); }
BENCHMARK(BM_RoundTripFrameworkJsClient)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kRoundTrips);

// --- Decoder --------------------------------------------------------------------------------

struct PartyBytes {
    std::vector<uint8_t> full;
    // Only makes sense after full has been decoded, because it names instances by the numbers
    // introduced there.
    std::vector<uint8_t> patch;
};

// A party of `players` members, each with nine items, and as many monsters; encoded the way the
// server lays it out (root, maps, then each instance's block). The patch changes two fields of
// every member and replaces every weapon's id and bonus.
PartyBytes SyntheticParty(int players) {
    PartyBytes out;
    engine::SchemaWriter w(out.full);
    const uint32_t playersMap = 1, monstersMap = 2;
    // A member takes 11 consecutive numbers: itself, its inventory and nine items. Member 0 has 3
    // to 13 and member 3 has 36 to 46, its inventory being 37 and its items 38 to 46. Monsters
    // follow the last member, so with 1000 members they start at 11003. Changing the item count
    // means changing the 11 too.
    auto playerRef = [](int i) { return 3u + uint32_t(i) * 11u; };
    auto monsterRef = [&](int j) { return playerRef(players) + uint32_t(j); };
    // In the full state a field's byte is 0x80 plus its index; the patch below writes the bare
    // index to replace a value. 0xFF and a number switch to the instance with that number. The
    // root comes first and needs no switch.
    w.Byte(0x80).Number(playersMap).Byte(0x81).Number(monstersMap);
    w.Byte(0x82).String("").Byte(0x83).Number(0).Byte(0x84).String("c0");
    w.Byte(0xFF).Number(playersMap);
    for (int i = 0; i < players; ++i) w.Byte(0x80).Number(i).String(fmt::format("s{}", i)).Number(playerRef(i));
    w.Byte(0xFF).Number(monstersMap);
    for (int j = 0; j < players; ++j) w.Byte(0x80).Number(j).String(fmt::format("m{}", j)).Number(monsterRef(j));
    for (int i = 0; i < players; ++i) {
        const uint32_t p = playerRef(i);
        w.Byte(0xFF).Number(p);
        w.Byte(0x80).String(fmt::format("s{}", i)).Byte(0x81).String(fmt::format("c{}", i));
        w.Byte(0x82).String(fmt::format("Player {}", i)).Byte(0x83).Number(i * 137.0);
        w.Byte(0x84).String("party-1").Byte(0x85).String("Knight").Byte(0x86).Number(i % 7).Byte(0x87).Number(i % 5);
        w.Byte(0x88).String("Flameborn").Byte(0x89).Boolean(false).Byte(0x8A).Number(p + 1);
        w.Byte(0x8B).Boolean(i % 2 == 0).Byte(0x8C).Boolean(false);
        w.Byte(0xFF).Number(p + 1);
        // The inventory lists the numbers of its nine items first; their own blocks follow in the
        // same order.
        for (uint32_t s = 0; s < 9; ++s) w.Byte(static_cast<uint8_t>(0x80 | s)).Number(p + 2 + s);
        for (uint32_t s = 0; s < 9; ++s) {
            w.Byte(0xFF).Number(p + 2 + s);
            w.Byte(0x80).Number(100 + s).Byte(0x81).Number(1).Byte(0x82).Number(i % 30).Byte(0x83).Boolean(s == 8);
            w.Byte(0x84).Number(0).Byte(0x85).Number(0).Byte(0x86).Number(s % 6).Byte(0x87).String("+5% hp");
        }
    }
    for (int j = 0; j < players; ++j) {
        w.Byte(0xFF).Number(monsterRef(j));
        w.Byte(0x80).String(fmt::format("m{}", j)).Byte(0x81).String("Wolf").Byte(0x82).Boolean(j == 0).Byte(0x83).Boolean(true);
    }

    engine::SchemaWriter p(out.patch);
    p.Byte(0x03).Number(7.5).Byte(0x02).String("Player 1");
    for (int i = 0; i < players; ++i) {
        p.Byte(0xFF).Number(playerRef(i)).Byte(0x03).Number(i * 137.0 + 11).Byte(0x0B).Boolean(true);
        // Slot 6 is the weapon. For member 3 this is instance 36 + 2 + 6 = 44, whose id goes from
        // 106 to 4003, the value BM_DecodePatch checks.
        p.Byte(0xFF).Number(playerRef(i) + 2 + 6).Byte(0x00).Number(4000 + i).Byte(0x07).String("+12% attack speed");
    }
    return out;
}

constexpr int kPartySize = 1000;

void BM_DecodeFullState(benchmark::State& state) {
    const PartyBytes bytes = SyntheticParty(kPartySize);
    for (auto _ : state) {
        // State and decoder are new in each iteration, so instances are created every time rather
        // than found from the previous round; building both is part of the measured time.
        auto party = std::make_shared<game::schema::PartyRoomState>();
        engine::SchemaDecoder decoder = engine::SchemaDecoder::For(party);
        decoder.Decode(bytes.full);
        if (party->players->size() != kPartySize) state.SkipWithError("the synthetic state did not decode");
        benchmark::DoNotOptimize(party);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.full.size()));
    state.counters["bytes"] = double(bytes.full.size());
}
BENCHMARK(BM_DecodeFullState)->Unit(benchmark::kMillisecond);

void BM_DecodePatch(benchmark::State& state) {
    const PartyBytes bytes = SyntheticParty(kPartySize);
    auto party = std::make_shared<game::schema::PartyRoomState>();
    engine::SchemaDecoder decoder = engine::SchemaDecoder::For(party);
    // Decoded once outside the timed loop, through the same decoder, so that the numbers used by
    // the patch are already known.
    decoder.Decode(bytes.full);
    for (auto _ : state) {
        decoder.Decode(bytes.patch);  // replaces only: the same patch applies again and again
        benchmark::DoNotOptimize(party->totalTurns);
    }
    // Tells an applied patch from an ignored one: the full state gave this weapon the id 100 + 6 =
    // 106, the patch 4000 + 3.
    if (party->players->Find("s3")->playerInventory->weaponEqItem->itemId != 4003) {
        state.SkipWithError("the synthetic patch did not apply");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.patch.size()));
    state.counters["bytes"] = double(bytes.patch.size());
}
BENCHMARK(BM_DecodePatch)->Unit(benchmark::kMicrosecond);

// Prints nothing when either side has no samples, as when a filter on the command line leaves one
// benchmark out. The scale converts seconds to the printed unit: means of 0.002 and 0.004 s with
// 1e3 print as 2.000 ms and 4.000 ms, ratio 0.50, and below 1 ours is faster.
void PrintRatio(const char* what, const Summary& s, double scale, const char* unit) {
    if (s.ours.empty() || s.js.empty()) return;
    std::printf("%s: ours %.3f %s, framework JS client %.3f %s, ours/JS %.2f\n", what, Mean(s.ours) * scale, unit,
                Mean(s.js) * scale, unit, Mean(s.ours) / Mean(s.js));
}

}  // namespace

// Replaces the library's stock main because the server and engine must live around the whole run
// and the ratios come after it. Arguments are checked first, so a mistyped flag exits before the
// server is started.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    testsupport::DevServer server;
    engine::testing::TestEngine testEngine;
    g_server = &server;
    g_engine = &testEngine;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("join", g_join, 1e3, "ms");
    PrintRatio("round trip", g_roundTrip, 1e6, "us");
    return 0;
}
