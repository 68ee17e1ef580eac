// Loading a large content set (20,000 items with their prices, 2,000 monsters, 500 spells)
// through the real database loaders, beside simdjson's own parse of the same bytes.
//
// Goals: the whole load within 3x the bare parse, peak memory within 3x the files' size.
// Reported counters: BM_LoadContent's time is the load; BM_SimdjsonParse's the bare DOM parse
// of the same four files from memory; BM_LoadAgainstParse runs both in each iteration and gives
// their ratio, steadier on a busy machine; `peak_rss_MB` is the rise of the resident set while one
// load runs (measured once, before any timed run, so no earlier run's freed heap hides it),
// `records_MB` what the loaded records keep, `files_MB` the four files' size.
#include "engine/platform/data_folder.h"
#include "model/content_files.h"
#include "model/editor_content.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/spell_database.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>
#include <simdjson.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 20'000;
constexpr int kMonsters = 2'000;
constexpr int kSpells = 500;

const char* const kSlots[] = {"head", "body", "legs", "feet", "one-handed", "two-handed", "shield", "ring", "amulet", ""};
const char* const kWeapons[] = {"sword", "axe", "club", "distance", "wand", "shield", ""};
const char* const kElements[] = {"fire", "energy", "earth", "ice", "death", "holy"};

// Items shaped like the stand-in server's: the keys an item sets, in field order.
std::string ItemsText() {
    std::string out = "[\n";
    for (int i = 0; i < kItems; ++i) {
        const char* slot = kSlots[i % 10];
        const char* weapon = kWeapons[i % 7];
        out += fmt::format(
            R"({{"id": {}, "charges": {}, "name": "generated item {}", "description": "A piece of generated gear number {}.", "weight": {}, "defense": {}, "armor": {}, "attack": {}, )",
            10'000 + i, i % 13 == 0 ? 200 : 0, i, i, 50 + i % 2000, i % 30, i % 12, i % 60);
        if (*weapon) out += fmt::format(R"("weaponType": "{}", )", weapon);
        if (*slot) out += fmt::format(R"("slotType": "{}", )", slot);
        out += fmt::format(
            R"("stackable": {}, "fromLevel": "{}", "minDmg": {}, "maxDmg": {}, "element": "{}", "vocation": [{}, {}], "spriteName": "generated_item_{}", "absorbPercentFire": {}}})",
            i % 5 == 0 ? "true" : "false", i % 100, i % 20, 20 + i % 40, kElements[i % 6], 1 + i % 4, 1 + (i + 1) % 4, i,
            i % 9);
        out += i + 1 < kItems ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::string PricesText() {
    std::string out = "[\n";
    for (int i = 0; i < kItems; ++i) {
        out += fmt::format(R"({{"itemName": "generated item {}", "gold": {}}})", i, 5 + i * 3 % 90'000);
        out += i + 1 < kItems ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::string MonstersText() {
    std::string out = "[\n";
    for (int i = 0; i < kMonsters; ++i) {
        out += fmt::format(
            R"({{"name": "generated monster {}", "displayName": "Generated Monster {}", "exp": {}, "hp": {}, "armor": {}, "defense": {}, "look": {{"type": 0}}, "corpse": 0, "attackType": 0, "attackRange": 1, )"
            R"("defenses": [{{"name": "healing", "min": 10, "max": 40, "chance": 15, "attribute": [{{"key": "areaEffect", "value": "blueshimmer"}}]}}], )"
            R"("attacks": [{{"name": "melee", "type": "melee", "interval": 2000, "min": 0, "max": {}, "skill": 30, "attack": 20, "chance": 100, "range": 0, "isBaseAttack": true}}, )"
            R"({{"name": "fire strike", "type": "fire", "interval": 2000, "min": 10, "max": 60, "chance": 30, "range": 4, "attribute": [{{"key": "shootEffect", "value": "fire"}}]}}], )"
            R"("summons": [], "immunities": ["fire"], "voices": ["Grr!"], )"
            R"("loot": [{{"id": 2148, "countMax": 40, "chance": 70000}}, {{"id": {}, "countMax": 1, "chance": 3000}}, {{"id": {}, "countMax": 2, "chance": 20000}}], "race": "generated"}})",
            i, i, 10 + i * 7, 30 + i * 11, i % 40, i % 40 + 2, 10 + i % 200, 10'000 + i % kItems, 10'000 + (i * 7) % kItems);
        out += i + 1 < kMonsters ? ",\n" : "\n";
    }
    return out + "]\n";
}

std::string SpellsText() {
    std::string out = "[\n";
    for (int i = 0; i < kSpells; ++i) {
        out += fmt::format(
            R"({{"group": "attack", "name": "Generated Spell {}", "description": "A generated spell.", "runeType": "", "words": "gen spell {}", "cost": {}, "lvl": {}, "maglv": {}, "mana": {}, "type": "TARGET", )"
            R"("range": [[0, 1, 0], [1, 1, 1], [0, 1, 0]], "needTarget": true, "blockWalls": true, "needWeapon": false, "selfTarget": false, "vocation": [{}, {}], "shootEffect": "fire", "missileEffect": "firebolt", )"
            R"("onHitEffect": "", "minMultiplier": 1.2, "maxMultiplier": 2.4, "element": "{}", "levelFormula": true, "spellName": "generated_spell_{}", "repeat": 0, "repeatDelay": 0, "battleStatus": ""}})",
            i, i, i * 10, i % 100, i % 40, 20 + i % 200, 1 + i % 4, 1 + (i + 2) % 4, kElements[i % 6], i);
        out += i + 1 < kSpells ? ",\n" : "\n";
    }
    return out + "]\n";
}

// A scratch data folder holding the generated content files for the whole run.
struct ContentSet {
    ContentSet() {
        folder = std::filesystem::temp_directory_path() / ("content-load-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetCurrentPath(folder);
        const std::pair<const char*, std::string> files[] = {
            {game::ContentFileNames::ItemsFileName, ItemsText()},
            {game::ContentFileNames::PricesFileName, PricesText()},
            {game::ContentFileNames::MonstersFileName, MonstersText()},
            {game::ContentFileNames::SpellsFileName, SpellsText()},
        };
        for (const auto& [name, text] : files) {
            std::ofstream(folder / name, std::ios::binary) << text;
            bytes += text.size();
            texts.push_back(simdjson::padded_string(text));
        }
    }
    ~ContentSet() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    size_t bytes = 0;
    std::vector<simdjson::padded_string> texts;
};

ContentSet& Content() {
    static ContentSet content;
    return content;
}

struct Databases {
    game::ItemDatabase items;
    game::MonsterDatabase monsters;
    game::SpellDatabase spells;
    void Load() {
        items.LoadItems();
        monsters.LoadMonsters();
        spells.LoadSpells();
    }
};

long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

struct MemoryReport {
    double peakMb = 0;
    double recordsMb = 0;
};

// Measured once, before any timed run: freed memory of earlier runs would be reused unseen.
const MemoryReport& Memory() {
    static const MemoryReport report = [] {
        Content();
        game::EditorContent::Current();
        malloc_trim(0);
        // Resets the high-water mark of the resident set to its current size.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKb("VmRSS:");
        auto databases = std::make_unique<Databases>();
        databases->Load();
        const long peak = StatusKb("VmHWM:");
        // What the records hold, without the heap the load freed but the allocator kept.
        malloc_trim(0);
        const long records = StatusKb("VmRSS:");
        return MemoryReport{(peak - before) / 1024.0, (records - before) / 1024.0};
    }();
    return report;
}

void BM_LoadContent(benchmark::State& state) {
    const MemoryReport& memory = Memory();
    for (auto _ : state) {
        state.PauseTiming();
        auto databases = std::make_unique<Databases>();
        state.ResumeTiming();
        databases->Load();
        state.PauseTiming();
        if (databases->items.items.size() != kItems || databases->monsters.monsters.size() != kMonsters ||
            databases->spells.spells.size() != kSpells) {
            state.SkipWithError("the load lost records");
        }
        // Tearing the records down is no part of the load.
        databases.reset();
        state.ResumeTiming();
    }
    const double filesMb = static_cast<double>(Content().bytes) / (1024.0 * 1024.0);
    state.counters["files_MB"] = filesMb;
    state.counters["peak_rss_MB"] = memory.peakMb;
    state.counters["records_MB"] = memory.recordsMb;
    state.counters["peak_per_file_size"] = memory.peakMb / filesMb;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Content().bytes));
}

// simdjson's DOM parse of the four files' bytes, already in memory, with a fresh parser per
// file as the loader has.
void ParseOnce();

void BM_SimdjsonParse(benchmark::State& state) {
    for (auto _ : state) ParseOnce();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Content().bytes));
}

void ParseOnce() {
    for (const auto& text : Content().texts) {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(text).get(root)) std::abort();
        benchmark::DoNotOptimize(root);
    }
}

// Both in each iteration, side by side, so that a busy machine slows both alike: the counters
// are the mean load and parse times and their ratio.
void BM_LoadAgainstParse(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration load{}, parse{};
    for (auto _ : state) {
        auto databases = std::make_unique<Databases>();
        auto start = Clock::now();
        databases->Load();
        auto loaded = Clock::now();
        ParseOnce();
        auto parsed = Clock::now();
        load += loaded - start;
        parse += parsed - loaded;
        state.PauseTiming();
        databases.reset();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    const double loadMs = std::chrono::duration<double, std::milli>(load).count() / n;
    const double parseMs = std::chrono::duration<double, std::milli>(parse).count() / n;
    state.counters["load_ms"] = loadMs;
    state.counters["parse_ms"] = parseMs;
    state.counters["load_per_parse"] = loadMs / parseMs;
}

BENCHMARK(BM_LoadContent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SimdjsonParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstParse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
