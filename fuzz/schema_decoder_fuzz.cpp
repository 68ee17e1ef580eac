// The schema state decoder over each room's state root and over the type reflection: a full
// state, then patches. Whatever the bytes, decoding throws SchemaDecodeError or applies; after
// every frame the whole state can be walked and the reference table agrees with it; a faulty
// frame ends the input, as it ends a room.
//
// Input: one byte choosing the root, then frames, each a 16-bit little-endian length and that
// many bytes (the last frame takes what is left).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/rooms/schema_decoder.h"
#include "engine/rooms/schema_reflection.h"
#include "fuzz/fuzz_check.h"
#include "social/room_state_schemas.h"

namespace {

template <class Root>
void Decode(std::span<const uint8_t> frames) {
    auto root = std::make_shared<Root>();
    engine::SchemaDecoder decoder = engine::SchemaDecoder::For(root);
    while (!frames.empty()) {
        size_t length = frames.size();
        if (frames.size() >= 2) {
            length = std::min<size_t>(frames[0] | (frames[1] << 8), frames.size() - 2);
            frames = frames.subspan(2);
        }
        bool whole = true;
        try {
            decoder.Decode(frames.first(length));
        } catch (const engine::SchemaDecodeError&) {
            whole = false;
        }
        frames = frames.subspan(length);
        const auto problems = decoder.Inconsistencies(whole);
        for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
        FUZZ_CHECK(problems.empty());
        // As a room does: a faulty frame is the last.
        if (!whole) break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const std::span<const uint8_t> frames(data + 1, size - 1);
    switch (data[0] % 5) {
        case 0: Decode<game::schema::PartyRoomState>(frames); break;
        case 1: Decode<game::schema::ChatRoomState>(frames); break;
        case 2: Decode<game::schema::DungeonRoomState>(frames); break;
        case 3: Decode<game::schema::ZanthLifeRoomState>(frames); break;
        case 4:
            try {
                auto reflection = engine::DecodeSchemaReflection(frames);
                engine::CompareSchemaReflection(*reflection, engine::SchemaDescriptorOf<game::schema::PartyRoomState>());
            } catch (const engine::SchemaDecodeError&) {
            }
            break;
    }
    return 0;
}
