/*
 * The fixture builds everything in its constructor, in dependency order: catalogue entries first,
 * then the spell database, then the hub with its popups, and one step at the end so the new
 * components are ready. Tests reach the popup and hub through the plain pointers kept here, and
 * can read the visible buttons as a list of names. The battle flag is global state, so it is
 * cleared both before and after each test.
 */
#pragma once
// The item popup under test: the character's catalogue with a few more kinds of item, a spell
// for the rune, and a hub holding the popup and the confirm dialog.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/inventory_item_popup_widget.h"
#include "economy/popup_select_item.h"
#include "engine/core/game_object.h"
#include "model/global_variables.h"
#include "model/spell_database.h"
#include "tests/support/player_fixture.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"

namespace economy_test {

using namespace game;
using namespace game::testing::items;

constexpr int kRune = 7001, kFood = 7002, kBow = 7003, kPartyShard = 7004, kLonelyShard = 7005, kSocketSword = 7006,
              kPlainRing = 7007, kOneChar = 7008, kPotion = 7618;

// Opens the picker as the game's hub does.
class RoutingHub : public PopupController {
public:
    // Hands the callback on to the picker. If the hub has no picker, nothing opens and the
    // callback is never run.
    void ShowSelectItemPopup(std::function<void(PopupSelectItemSelectedItem)> onSelect, bool onlySingleQty) override {
        if (auto* p = popupSelectItem.get()) p->SetInfo(std::move(onSelect), onlySingleQty);
    }
};

class ItemPopupTest : public game::testing::PlayerTest {
protected:
    ItemPopupTest() {
        // The edit runs before the item enters the catalogue, so an entry is complete by the time
        // it is listed. Each call passes its own small function for the fields that differ.
        auto add = [&](int id, const std::string& name, int weight, auto&& edit) {
            auto item = game::testing::MakeItem(id, name, weight);
            edit(*item);
            database.items.push_back(item);
        };
        add(kRune, "Fire Rune", 20, [](GameItem& g) { g.runeSpellName = "fireball"; });
        add(kFood, "Hearth Bread", 20, [](GameItem& g) { g.feedTime = 100; g.description = "Tasty."; });
        add(kBow, "Long Bow", 20, [](GameItem& g) {
            // The weapon kind is kept both as an enum and as text. Both are set so that code
            // reading either one sees the same kind.
            g.weaponTypeEnum = WeaponType::Distance;
            g.weaponType = "distance";
            g.ammoType = "arrow";
            g.description = "A bow.";
        });
        // Two shard items with different outcomes: this one gets a script with its monsters
        // further down, while the lonely one has no script entry.
        add(kPartyShard, "Party Shard of Rats", 20, [](GameItem&) {});
        add(kLonelyShard, "Lonely Party Shard", 20, [](GameItem&) {});
        add(kSocketSword, "Ember Blade", 3500, [](GameItem& g) {
            g.weaponTypeEnum = WeaponType::Sword;
            g.weaponType = "sword";
            g.socket = 1;
            g.attack = 20;
        });
        add(kPlainRing, "Plain Ring", 80, [](GameItem& g) { g.slotType = "ring"; g.slotTypeEnum = SlotType::Ring; });
        // A description of a single character, for the edge between no text and real text.
        add(kOneChar, "Pebble", 20, [](GameItem& g) { g.description = "x"; });
        add(kPotion, "Life Potion", 20, [](GameItem& g) { g.serverPrice = 40; });
        // Runs over the whole catalogue and matches by id, since the wand, soulshard, sword and
        // ring were already there and only need extra values.
        for (auto& g : database.items) {
            if (g->id == kWand) {
                g->weaponType = "wand";
                g->minDmg = 5;
                g->maxDmg = 9;
            }
            if (g->id == kSoulshard) {
                g->socketDmgMin = 10;
                g->socketDmgMax = 20;
                g->socketHitsToExec = 3;
                g->socketElement = "fire";
            }
            if (g->id == kSword) g->serverPrice = 50;
            if (g->id == kDodgeRing) g->slotType = "ring";
        }
        database.partyShardItemScripts.push_back({kPartyShard, {{"Rat", 12.5f, false}, {"Rat King", 1, true}}});

        auto spell = std::make_shared<GameSpell>();
        spell->name = "fireball";
        spell->description = "Burns.";
        spell->maglv = 4;
        spell->range = {{0, 1, 0}};
        spells.spells.push_back(spell);
        // The spell is added before the database offers itself as the shared instance. It is a
        // member of the fixture, so it lives as long as the test that uses it.
        spells.TryBecomeInstance();

        auto* hubObject = engine::GameObject::Create("PopupController");
        // Stored through a base class pointer; the picker call is virtual, so it still reaches the
        // override above.
        hub = hubObject->AddComponent<RoutingHub>();
        hub->popupSelectItem = PopupSelectItemPrefab(hubObject, "popupSelectItem");
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        popup = InventoryItemPopupWidgetPrefab(hubObject, "inventoryItemPopupWidget", 2);
        hub->inventoryItemPopupWidget = popup;
        test.Step();
        GlobalVariables::isInBattle = false;
    }
    // A test may turn the battle flag on; clearing it here keeps that from leaking into the next
    // test.
    ~ItemPopupTest() override { GlobalVariables::isInBattle = false; }

    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }

    // Names come back in the order of this list, not in screen order, so expected lists must
    // follow it. Every button must be set, because each one is asked for its state.
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> names;
        for (auto* b : {&popup->equipButton, &popup->unEquipButton, &popup->lootButton, &popup->useButton,
                        &popup->dropButton, &popup->removeFromBattleBarButton, &popup->addToBattleBarButton,
                        &popup->previewCraftingRecipeButton, &popup->quickSellButton, &popup->battleBarButton,
                        &popup->selectItemButton, &popup->addToDepotButton, &popup->getFromDepotButton})
            if ((*b)->activeSelf()) names.push_back((*b)->name());
        return names;
    }

    SpellDatabase spells;
    PopupController* hub = nullptr;
    InventoryItemPopupWidget* popup = nullptr;
};

}  // namespace economy_test
