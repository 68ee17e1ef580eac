/*
 * Records finished maps and decides from them which maps are open. An id is split into world and
 * stage, and the stage before it is then looked up in the completed list by its rebuilt id, so no
 * separate list of open maps is kept.
 */
#include "world/player_map_progression.h"

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "net/character_repository.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <utility>

namespace game {

namespace {

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check rejects trailing text such as "3a", and the error code rejects numbers too
    // large for int.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// World and stage of a map id.
std::optional<std::pair<int, int>> SplitMapId(std::string_view mapId) {
    // Cuts at the first "_": "1_2_3" leaves "2_3" as the stage, which is no whole number.
    const size_t cut = mapId.find('_');
    if (cut == std::string_view::npos) return std::nullopt;
    auto world = WholeNumber(mapId.substr(0, cut));
    auto stage = WholeNumber(mapId.substr(cut + 1));
    if (!world || !stage) return std::nullopt;
    return std::pair{*world, *stage};
}

}  // namespace

void PlayerMapProgression::Complete(const std::string& mapId) {
    if (IsMapCompleted(mapId)) return;
    completedMaps.push_back(mapId);
    engine::Detach(CharacterRepository().UpdateMapProgression());
}

bool PlayerMapProgression::IsMapUnLocked(std::string_view mapId) const {
    auto parts = SplitMapId(mapId);
    if (!parts) {
        // Content that breaks the id format must not open or crash the world: it stays shut.
        engine::Log::Warning("Map id \"" + std::string(mapId) + "\" is not two whole numbers joined by \"_\"");
        return false;
    }
    const auto [world, stage] = *parts;
    if (stage == 1) return true;
    // For "2_4" this looks up "2_3".
    return IsMapCompleted(fmt::format("{0}_{1}", world, stage - 1));
}

}  // namespace game
