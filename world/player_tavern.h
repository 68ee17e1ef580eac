#pragma once
#include "engine/core/date_time.h"
#include "engine/json/properties.h"
#include "world/tavern_quest_type.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <tuple>

namespace game {

struct TavernQuest;

// The tavern quest state of the character.
struct PlayerTavern {
    // The running quest's start as 100-ns ticks of the local date and time since year 1; 0 when
    // no quest runs.
    int64_t questStartTimeTicks = 0;
    int expReward = 0;
    // A TavernQuestType number; kept after a claim.
    int questTypeValue = 0;
    // Skill progress to give: weapon or shielding hits, or mana spent.
    int rewardValue = 0;
    // Tavern points; a quest costs 10.
    int points = 0;
    int soulPointsReward = 0;

    // The start as a date and time (no offset: it is the local wall time); setting stores its ticks.
    engine::DateTime QuestStartTime() const { return engine::DateTime(questStartTimeTicks); }
    void SetQuestStartTime(engine::DateTime time) { questStartTimeTicks = time.Ticks(); }
    TavernQuestType QuestType() const { return static_cast<TavernQuestType>(questTypeValue); }
    void SetQuestType(TavernQuestType type) { questTypeValue = static_cast<int>(type); }

    // Takes the quest's rewards and kind, then its start.
    void SetQuestStartTime(engine::DateTime startTime, const TavernQuest& tavernQuest);
    // No quest and no pending rewards; the last quest's kind and the points stay.
    void Reset();

    bool IsQuestInProgress() const { return questStartTimeTicks != engine::DateTime::MinValue().Ticks(); }
    engine::DateTime GetQuestStartTime() const { return QuestStartTime(); }
    // A quest runs and 10 minutes or more have passed since its start, by the local clock.
    bool IsReadyToClaim() const;

    static constexpr int QUEST_DURATION_MINUTES = 10;
};
BOOST_DESCRIBE_STRUCT(PlayerTavern, (),
                      (questStartTimeTicks, expReward, questTypeValue, rewardValue, points, soulPointsReward))

inline auto JsonProperties(const PlayerTavern*) {
    return std::tuple{
        engine::json::Property{"QuestStartTime", &PlayerTavern::QuestStartTime,
                               [](PlayerTavern& t, engine::DateTime v) { t.SetQuestStartTime(v); }},
        engine::json::Property{"QuestType", &PlayerTavern::QuestType,
                               [](PlayerTavern& t, TavernQuestType v) { t.SetQuestType(v); }},
    };
}

}  // namespace game
