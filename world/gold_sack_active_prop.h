#pragma once
#include "world/active_prop.h"

namespace game {

// A sack of gold: about ten minutes of the idle battle's gold, and never less than a few coins.
class GoldSackActiveProp : public ActiveProp {
public:
    // What a sack holds at an idle gold rate of `goldPerSecond`.
    static int GoldFor(float goldPerSecond);

protected:
    void OnGetInternal() override;
};

}  // namespace game
