// The content file readers: the batched reader either gives up (and the caller reads the whole
// text) or gives exactly the records the whole-text reader gives, at any batch size, and leaves
// the text as it found it.
//
// Input: one byte choosing the record type, one the batch size, then the file's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/writer.h"
#include "fuzz/fuzz_check.h"
#include "model/content_file_reader.h"
#include "model/game_item.h"
#include "model/game_spell.h"
#include "model/item_server_price.h"
#include "model/monster_data.h"

namespace {

using engine::json::KeyMatch;

template <class T>
void Compare(const std::string& text, size_t batchBytes, engine::json::ReadOptions options) {
    simdjson::padded_string batchedText(text);
    std::vector<T> batched;
    const bool inBatches = game::detail::ReadArrayInBatches(batchedText, batched, options, batchBytes);
    FUZZ_CHECK(std::string_view(batchedText) == text);
    if (!inBatches) return;
    simdjson::padded_string wholeText(text);
    std::vector<T> whole;
    engine::json::detail::ReadContext ctx{options, {}, {}};
    const bool read = engine::json::detail::ReadDocument(wholeText, whole, ctx);
    if (!read) {
        std::string why;
        engine::json::detail::Report(ctx, &why);
        std::fprintf(stderr, "read in batches, but the whole text fails: %s\n", why.c_str());
    }
    FUZZ_CHECK(read);
    FUZZ_CHECK(engine::json::Write(batched) == engine::json::Write(whole));
}

using Reader = void (*)(const std::string&, size_t, engine::json::ReadOptions);
struct Kind {
    Reader read;
    KeyMatch keys;
};
// The files as the databases read them.
const Kind kKinds[] = {
    {Compare<std::shared_ptr<game::GameItem>>, KeyMatch::Exact},
    {Compare<game::ItemServerPrice>, KeyMatch::Exact},
    {Compare<std::shared_ptr<game::MonsterData>>, KeyMatch::Exact},
    {Compare<std::shared_ptr<game::GameSpell>>, KeyMatch::ExactThenIgnoreCase},
};
const size_t kBatchBytes[] = {1, 2, 16, 100, 1024, game::detail::kContentBatchBytes};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const Kind& kind = kKinds[data[0] % std::size(kKinds)];
    const size_t batch = kBatchBytes[data[1] % std::size(kBatchBytes)];
    kind.read(std::string(reinterpret_cast<const char*>(data + 2), size - 2), batch, {kind.keys});
    return 0;
}
