#pragma once
// Crafting under test: a few crafting templates over the character's catalogue, the manager on
// a kept object and a wall clock the test moves.
#include "economy/crafting_database.h"
#include "economy/crafting_manager.h"
#include "economy/crafting_template.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "tests/support/player_fixture.h"
#include "ui/notification_top_widget.h"
#include "ui/notifications_controller.h"
#include "ui/object_pool.h"

#include <memory>
#include <string>
#include <vector>

namespace crafting_test {

using namespace game;
using namespace game::testing::items;

inline std::shared_ptr<const CraftingTemplate> Template(CraftingTemplateType type, int itemId, int craftingQty,
                                                        float seconds, int maxCraftQty, int cost, int fromLevel = 0,
                                                        std::vector<CharacterProf> profs = {}) {
    auto ct = std::make_shared<CraftingTemplate>();
    ct->type = type;
    ct->itemId = itemId;
    ct->craftingQty = craftingQty;
    ct->craftingTimeInSeconds = seconds;
    ct->maxCraftQty = maxCraftQty;
    ct->soulPointsCost = cost;
    ct->fromLevel = fromLevel;
    ct->profs = std::move(profs);
    return ct;
}

class CraftingTest : public game::testing::PlayerTest {
protected:
    explicit CraftingTest(std::vector<std::shared_ptr<const CraftingTemplate>> templates = DefaultTemplates())
        : clockScope(clock) {
        auto* holder = engine::GameObject::Create("Managers");
        engine::DontDestroyOnLoad(holder);
        holder->AddComponent<CraftingDatabase>(std::move(templates));
        manager = holder->AddComponent<CraftingManager>();
        character->soulPoints = 10;
        test.Step();
    }

    static std::vector<std::shared_ptr<const CraftingTemplate>> DefaultTemplates() {
        return {
            // Soulshards: 2 a craft, 10 s a craft, 3 crafts.
            Template(CraftingTemplateType::Other, kSoulshard, 2, 10, 3, 2),
            Template(CraftingTemplateType::Tool, kArrow, 4, 15, 20, 1),
            Template(CraftingTemplateType::Tool, kHelmet, 1, 20, 5, 1, 5),
            Template(CraftingTemplateType::Tool, kStone, 1, 0, 5, 1),
        };
    }

    // Wall clock and engine time move together, as in the foreground.
    void Foreground(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.AdvanceSeconds(1);
            test.RunFor(1);
        }
    }
    // The app away: the wall clock jumps, then the first update after the return.
    void Background(double seconds) {
        clock.AdvanceSeconds(seconds);
        test.RunFor(0.6f);
    }

    std::shared_ptr<CraftingProgress> Job(int itemId) const { return manager->FindProgress(itemId); }

    // The top notifications handed out so far, oldest first.
    std::vector<NotificationTopWidget*> TopNotifications() const {
        std::vector<NotificationTopWidget*> out;
        auto* notifications = NotificationsController::Instance();
        auto* pool = notifications ? notifications->objectPoolTop.get() : nullptr;
        if (pool == nullptr) return out;
        for (const auto& object : pool->GetActiveObjects())
            if (auto* o = object.get(); o && o->activeSelf())
                if (auto* widget = o->GetComponent<NotificationTopWidget>()) out.push_back(widget);
        return out;
    }
    std::vector<std::string> TopTexts() const {
        std::vector<std::string> out;
        for (auto* widget : TopNotifications()) out.push_back(widget->label->text());
        return out;
    }

    engine::FakeClock clock;
    engine::ScopedClock clockScope;
    CraftingManager* manager = nullptr;
};

}  // namespace crafting_test
