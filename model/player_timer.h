#pragma once
#include "engine/core/date_time.h"
#include "model/time_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The character's named points in time (cooldown ends, when activities open again). Every
// change posts the whole list.
class PlayerTimer {
public:
    std::vector<TimeEntry> serializableTimes;

    // The first entry's time as local time; the zero date-time when there is none (or its text
    // cannot be read).
    engine::DateTime GetTime(std::string_view key) const;
    // Stores the moment as local time text under `key` (the first such entry, or a new one).
    void SetTime(const std::string& key, engine::DateTime time);
    // Removes every entry with that key.
    void RemoveTime(std::string_view key);
    // Drops every entry that is not in the future (one due exactly now included), and any
    // whose text cannot be read.
    void RemoveOldTimers();

    // "2025-03-01T18:05:09.1234567+01:00": local time with the local offset.
    static std::string ToEntryText(engine::DateTime time);
    static std::optional<engine::DateTime> FromEntryText(std::string_view text);
};

}  // namespace game
