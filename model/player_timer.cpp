/*
 * Keeps named times as text entries and turns them into local date-times when they are read.
 * Writing and reading both go through the entry-text pair, so the stored form is set in one place.
 * Each changing method finishes with the list before it calls PostTimer.
 */
#include "model/player_timer.h"

#include "engine/core/log.h"
#include "net/character_repository.h"

#include <algorithm>

namespace game {

namespace {

// Detached, so the caller does not wait for the reply. The call is given no list, which is why the
// change has to be complete beforehand.
void PostTimer() { engine::Detach(CharacterRepository().UpdateTimer()); }

}  // namespace

std::string PlayerTimer::ToEntryText(engine::DateTime time) {
    // A time without a kind counts as UTC, as the conversion to local time takes it.
    return time.ToLocalTime().ToIso8601();
}

std::optional<engine::DateTime> PlayerTimer::FromEntryText(std::string_view text) {
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) return std::nullopt;
    return parsed->ToLocalTime();
}

engine::DateTime PlayerTimer::GetTime(std::string_view key) const {
    auto entry = std::find_if(serializableTimes.begin(), serializableTimes.end(),
                              [&](const TimeEntry& e) { return e.key == key; });
    if (entry == serializableTimes.end()) return engine::DateTime();
    return FromEntryText(entry->time).value_or(engine::DateTime());
}

// Overwrites the first entry with this key; further entries with the same key stay, but GetTime
// does not reach them.
void PlayerTimer::SetTime(const std::string& key, engine::DateTime time) {
    std::string text = ToEntryText(time);
    auto entry = std::find_if(serializableTimes.begin(), serializableTimes.end(),
                              [&](const TimeEntry& e) { return e.key == key; });
    if (entry != serializableTimes.end()) {
        entry->time = std::move(text);
    } else {
        serializableTimes.push_back({key, std::move(text)});
    }
    PostTimer();
}

// Posts even when no entry had the key.
void PlayerTimer::RemoveTime(std::string_view key) {
    std::erase_if(serializableTimes, [&](const TimeEntry& e) { return e.key == key; });
    PostTimer();
}

void PlayerTimer::RemoveOldTimers() {
    // Read once, so that all entries are measured against the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    std::vector<TimeEntry> kept;
    for (const TimeEntry& entry : serializableTimes) {
        auto time = FromEntryText(entry.time);
        if (!time) {
            // Only the server could have written it; an unreadable time can never come due.
            engine::Log::Warning("Dropped timer " + entry.key + " with an unreadable time: " + entry.time);
            continue;
        }
        if ((*time - now).Ticks() > 0) kept.push_back(entry);
    }
    serializableTimes = std::move(kept);
    PostTimer();
}

}  // namespace game
