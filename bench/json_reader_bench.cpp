// The On-Demand record reader against a hand-written simdjson walk of the same array (the
// floor any generic reader can reach) and against the nlohmann DOM reader; and the reply
// reader over objects of many keys.
#include "engine/json/json.h"
#include "engine/json/on_demand_reader.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The member names double as the JSON keys: the describe macro hands them to the generic reader
// and writer, while BM_BareSimdjsonWalk spells them out by hand. A new member has to be added in
// both places, or the benchmarks no longer read the same data.
struct BenchItem {
    int id = 0;
    std::string name;
    float weight = 0;
    int attack = 0;
    int defense = 0;
    int armor = 0;
    std::string element;
    int charges = 0;
    int level = 0;
    bool stackable = false;
    std::vector<int> classes;
};
BOOST_DESCRIBE_STRUCT(BenchItem, (), (id, name, weight, attack, defense, armor, element, charges, level,
                                      stackable, classes))

const std::string& ItemsText() {
    // Built on the first call, before the timed loop, and then shared, so the array benchmarks
    // parse identical bytes. Item 100, for example, gets weight 0.25 × 3 = 0.75, attack 0, defense
    // 10, armor 4, element "none", stackable true and classes 1, 2, 0.
    static const std::string text = [] {
        std::vector<BenchItem> items;
        for (int i = 0; i < 10'000; ++i) {
            items.push_back({i, "Item number " + std::to_string(i), 0.25f * static_cast<float>(i % 97), i % 50,
                             i % 30, i % 12, i % 3 == 0 ? "fire" : "none", i % 5, i % 100, i % 2 == 0,
                             {1, 2, i % 4}});
        }
        return engine::json::Write(items);
    }();
    return text;
}

void BM_BareSimdjsonWalk(benchmark::State& state) {
    const std::string& text = ItemsText();
    for (auto _ : state) {
        // simdjson may read past the end of its input, so the text is copied into a buffer with
        // spare room. The copy and the new parser are inside the loop, so their allocations count
        // in the measured time.
        simdjson::padded_string padded(text);
        simdjson::ondemand::parser parser;
        std::vector<BenchItem> items;
        auto document = parser.iterate(padded);
        for (auto element : document.get_array()) {
            BenchItem item;
            for (auto field : element.get_object()) {
                // On-Demand moves through the input once, forwards, so the key is taken before its
                // value. value() throws on a simdjson error, so a broken parse cannot pass as a
                // fast one.
                std::string_view key = field.unescaped_key().value();
                auto value = field.value();
                if (key == "id") item.id = static_cast<int>(value.get_int64().value());
                else if (key == "name") item.name = std::string(value.get_string().value());
                else if (key == "weight") item.weight = static_cast<float>(value.get_double().value());
                else if (key == "attack") item.attack = static_cast<int>(value.get_int64().value());
                else if (key == "defense") item.defense = static_cast<int>(value.get_int64().value());
                else if (key == "armor") item.armor = static_cast<int>(value.get_int64().value());
                else if (key == "element") item.element = std::string(value.get_string().value());
                else if (key == "charges") item.charges = static_cast<int>(value.get_int64().value());
                else if (key == "level") item.level = static_cast<int>(value.get_int64().value());
                else if (key == "stackable") item.stackable = value.get_bool().value();
                else if (key == "classes") {
                    for (auto c : value.get_array()) item.classes.push_back(static_cast<int>(c.get_int64().value()));
                }
            }
            items.push_back(std::move(item));
        }
        benchmark::DoNotOptimize(items.data());
    }
    // Counts bytes of JSON text, not of decoded items, so the rates of the array benchmarks
    // compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BareSimdjsonWalk)->Unit(benchmark::kMillisecond);

void BM_OnDemandReader(benchmark::State& state) {
    const std::string& text = ItemsText();
    // Argument 0 allows the fallback that ignores case, argument 1 does not. Both runs read the
    // same text, so their difference is the cost of the matching mode alone.
    const engine::json::ReadOptions options{
        state.range(0) ? engine::json::KeyMatch::Exact : engine::json::KeyMatch::ExactThenIgnoreCase};
    for (auto _ : state) {
        std::vector<BenchItem> items;
        if (!engine::json::ReadArrayOnDemand(text, items, options)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(items.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OnDemandReader)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_NlohmannReader(benchmark::State& state) {
    const std::string& text = ItemsText();
    for (auto _ : state) {
        auto items = engine::json::Parse<std::vector<BenchItem>>(text);
        if (!items) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(items->data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannReader)->Unit(benchmark::kMillisecond);

// A reply envelope whose payload object has N keys, as a hostile or broken server may send: the
// reply reader must take time linear in N (the time per key, shown as the rate, stays flat from
// 1,000 to 100,000 keys), beside a plain simdjson parse of the same bytes.
const std::string& ManyKeysReply(int64_t keys) {
    // One text per key count, kept because the library may call a benchmark function several times
    // while it settles the iteration count. References into a std::map survive later insertions,
    // so the returned one stays valid when another size is added.
    static std::map<int64_t, std::string> texts;
    auto& text = texts[keys];
    // An empty string means not built yet, since even zero keys would leave the envelope. With two
    // keys the data object becomes {"key0":0,"key1":1}.
    if (text.empty()) {
        text = R"({"success":true,"message":"OK","data":{)";
        for (int64_t i = 0; i < keys; ++i) {
            if (i > 0) text += ',';
            text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
        }
        text += "}}";
    }
    return text;
}

struct ManyKeysEnvelope {
    bool success = false;
    std::string message;
    // The generated keys all differ, so a complete read leaves exactly N entries here;
    // BM_ReplyOfManyKeys compares the size with N to notice dropped keys.
    std::map<std::string, int> data;
};
BOOST_DESCRIBE_STRUCT(ManyKeysEnvelope, (), (success, message, data))

void BM_ReplyOfManyKeys(benchmark::State& state) {
    const std::string& text = ManyKeysReply(state.range(0));
    for (auto _ : state) {
        auto reply = engine::json::Parse<ManyKeysEnvelope>(text);
        if (!reply || static_cast<int64_t>(reply->data.size()) != state.range(0)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reply->data.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReplyOfManyKeys)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SimdjsonParseOfManyKeys(benchmark::State& state) {
    const std::string& text = ManyKeysReply(state.range(0));
    // Unlike in the bare walk, the parser outlives the iterations, so its buffers are reused
    // instead of being allocated anew.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document)) state.SkipWithError("parse failed");
        // The work ends at simdjson's own document: no std::map is filled, so this is a lower
        // bound for the reply reader rather than equal work.
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SimdjsonParseOfManyKeys)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
