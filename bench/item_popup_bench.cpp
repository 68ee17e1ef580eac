// Opening the item popup beside redrawing one page of the bag grid, in the same run.
//
// Opening the item popup is the most frequent tap, and its drop list walks every monster's loot
// of the whole world at every opening. The world is generated: 60 locations of 4 expedition
// groups each, 600 monsters of 20 loot entries; the bag holds 200 stacks. The shown item drops
// from the last monster only, so every opening walks the whole world. Reported: BM_OpenItemPopup
// (one `SetInfo`), BM_RedrawBagPage (one `_SetInfo` of a 20-slot page) and BM_PopupAgainstPage,
// which runs both in each iteration and gives `popup/page`, their ratio, steadier on a busy
// machine.
#include "economy/inventory_item_popup_widget.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/testing/test_engine.h"
#include "model/item_database.h"
#include "model/monster_database.h"
#include "model/player_character.h"
#include "model/player_item.h"
#include "world/expedition_group_template.h"
#include "world/expedition_template.h"
#include "world/swipe_world_database.h"
#include "world/swipe_world_location_template.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLocations = 60;
constexpr int kGroupsPerLocation = 4;
constexpr int kMonsters = 600;
constexpr int kLootPerMonster = 20;
constexpr int kMonstersPerExpedition = 5;
constexpr int kItems = 200;
constexpr int kFirstItemId = 20'000;
// Dropped by the last monster of the world only.
constexpr int kShownItemId = kFirstItemId + kItems;

namespace fs = std::filesystem;

// The whole set-up of one benchmark: the engine, the content, the character, the popup and the grid.
class World {
public:
    World() {
        engine::Log::SetEchoLevel(engine::LogType::Log, false);
        resources_ = fs::temp_directory_path() / ("item-popup-bench-" + std::to_string(::getpid()));
        fs::create_directories(resources_ / "Sprites");
        for (int id = kFirstItemId; id <= kShownItemId; ++id) std::ofstream(resources_ / "Sprites" / (std::to_string(id) + ".png"));
        engine::Resources::SetRoot(resources_);

        for (int i = 0; i <= kItems; ++i) {
            auto item = std::make_shared<game::GameItem>();
            item->id = kFirstItemId + i;
            item->name = "item " + std::to_string(i);
            item->description = "A generated item.";
            item->weight = 100 + i;
            item->stackable = true;
            item->serverPrice = 10 + i;
            items_.items.push_back(item);
        }
        items_.TryBecomeInstance();

        for (int m = 0; m < kMonsters; ++m) {
            auto monster = std::make_shared<game::MonsterData>();
            monster->name = "monster " + std::to_string(m);
            for (int l = 0; l < kLootPerMonster; ++l)
                monster->loot.push_back({kFirstItemId + (m * kLootPerMonster + l) % kItems, 1, 1000 + l});
            if (m == kMonsters - 1) monster->loot.back().id = kShownItemId;
            monsters_.monsters.push_back(monster);
        }
        monsters_.TryBecomeInstance();

        std::vector<std::shared_ptr<const game::SwipeWorldLocationTemplate>> locations;
        int group = 0;
        for (int l = 0; l < kLocations; ++l) {
            auto location = std::make_shared<game::SwipeWorldLocationTemplate>();
            location->locationName = "location " + std::to_string(l);
            for (int g = 0; g < kGroupsPerLocation; ++g, ++group) {
                auto groupTemplate = std::make_shared<game::ExpeditionGroupTemplate>();
                groupTemplate->uniqId = std::to_string(l) + "_" + std::to_string(g);
                auto expedition = std::make_shared<game::ExpeditionTemplate>();
                // 240 groups of 5 monsters: every monster is met, most of them twice.
                for (int k = 0; k < kMonstersPerExpedition; ++k)
                    expedition->possibleMonsters.push_back(
                        {"monster " + std::to_string((group * kMonstersPerExpedition + k) % kMonsters), 10, 0});
                groupTemplate->expeditionTemplates.push_back(expedition);
                location->expeditionGroupTemplates.push_back(groupTemplate);
            }
            locations.push_back(location);
        }
        engine::GameObject::Create("swipeWorldDatabase")->AddComponent<game::SwipeWorldDatabase>(std::move(locations));

        character_ = std::make_shared<game::PlayerCharacter>();
        character_->characterId = "bench";
        for (int i = 0; i < kItems; ++i) {
            auto stack = std::make_shared<game::PlayerItem>();
            stack->SetGameItem(items_.items[static_cast<size_t>(i)]);
            stack->qty = 1 + i % 7;
            character_->playerInventory.inventory.push_back(stack);
        }
        game::PlayerCharacter::SetInstance(character_);

        shown_ = std::make_shared<game::PlayerItem>();
        shown_->SetGameItem(items_.items.back());
        shown_->qty = 3;

        auto* hub = engine::GameObject::Create("PopupController");
        popup_ = game::InventoryItemPopupWidgetPrefab(hub, "inventoryItemPopupWidget");
        grid_ = game::InventoryWidgetPrefab(engine::GameObject::Create("inventoryPanel"), "inventoryWidget",
                                            game::InventoryWidgetType::Inventory)
                    ->GetComponent<game::InventoryWidget>();
        engine_.Step();
    }
    ~World() {
        game::PlayerCharacter::SetInstance(nullptr);
        std::error_code ignored;
        fs::remove_all(resources_, ignored);
    }

    void OpenPopup() { popup_->SetInfo(shown_, game::UiInventoryButtonType::Inventory); }
    void RedrawPage() { grid_->_SetInfo(); }
    // The popup's drop list found the one monster: the walk really reached the end.
    bool DropListFilled() const { return popup_->DropWrapper->activeSelf(); }

private:
    engine::testing::TestEngine engine_;
    fs::path resources_;
    game::ItemDatabase items_;
    game::MonsterDatabase monsters_;
    std::shared_ptr<game::PlayerCharacter> character_;
    std::shared_ptr<game::PlayerItem> shown_;
    game::InventoryItemPopupWidget* popup_ = nullptr;
    game::InventoryWidget* grid_ = nullptr;
};

void BM_OpenItemPopup(benchmark::State& state) {
    World world;
    for (auto _ : state) world.OpenPopup();
    if (!world.DropListFilled()) state.SkipWithError("the drop list stayed empty");
}
BENCHMARK(BM_OpenItemPopup)->Unit(benchmark::kMicrosecond);

void BM_RedrawBagPage(benchmark::State& state) {
    World world;
    for (auto _ : state) world.RedrawPage();
}
BENCHMARK(BM_RedrawBagPage)->Unit(benchmark::kMicrosecond);

void BM_PopupAgainstPage(benchmark::State& state) {
    World world;
    using Clock = std::chrono::steady_clock;
    Clock::duration popup{}, page{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        world.OpenPopup();
        auto t1 = Clock::now();
        world.RedrawPage();
        auto t2 = Clock::now();
        popup += t1 - t0;
        page += t2 - t1;
    }
    state.counters["popup/page"] = page.count() > 0 ? static_cast<double>(popup.count()) / page.count() : 0;
}
BENCHMARK(BM_PopupAgainstPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
