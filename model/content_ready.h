#pragma once
#include <functional>

namespace game {

// Whom the item, monster and spell databases tell that they have loaded: the start-up
// controller sets these to its own calls of the same names. Unset calls are skipped.
struct ContentReadyCalls {
    std::function<void()> OnDatabaseItemCreate;
    std::function<void()> OnMonsterDatabaseCreate;
    std::function<void()> OnSpellDatabaseCreate;
};

// The calls of the run.
ContentReadyCalls& ContentReady();

}  // namespace game
