#pragma once
#include <memory>

#include "model/on_after_item_use_script.h"
#include "model/random_source.h"

namespace game {

// The item-use script kinds: what bags, scrolls and elixirs do once used. Every roll draws from
// the script's random source, so a test can pin the amounts.
class RandomItemUseScript : public OnAfterItemUseScript {
public:
    explicit RandomItemUseScript(RandomSource& random = EngineRandom()) : random_(&random) {}

protected:
    // a..b, both ends included.
    int Roll(int a, int b) const { return random_->Range(a, b + 1); }

private:
    RandomSource* random_;
};

// Thirty minutes of the idle battle's rewards.
class EchoOfTime : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class ExpScroll : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class GoldBag : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class SmallGoldBag : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class MysticPouch : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class SmallPotionsBag : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class SmallRunesBag : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class SoulPointsElixir : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

class TavernPointsElixir : public RandomItemUseScript {
public:
    using RandomItemUseScript::RandomItemUseScript;
    void Exec(std::shared_ptr<PlayerItem> playerItem) override;
};

// Registers the nine kinds under their class names, so the content's script entries find them.
void RegisterItemUseScripts();

}  // namespace game
