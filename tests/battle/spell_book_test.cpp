/*
 * Drives the spell book, the spell popup, the learning of spells and the battle-bar picker through
 * real widgets, with a player whose toasts and requests are recorded. A click on a spell icon goes
 * through the hub to the popup, and the purpose passed along decides which buttons the popup
 * offers. Learning continues through the confirm dialog to the payment, the posted updates and a
 * refreshed popup and book; selecting writes to a battle-bar slot instead. The widgets read the
 * shared character, so a test sets level, spells and gold first and then opens or refreshes the
 * panel that shows them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/attack_control.h"
#include "battle/battle_bar_widget.h"
#include "battle/popup_add_to_battle_bar.h"
#include "battle/popup_spell.h"
#include "battle/skill_tree_group_widget.h"
#include "battle/skill_tree_item_widget.h"
#include "battle/skill_tree_panel.h"
#include "battle/spell_grid_preview_row.h"
#include "battle/spell_grid_preview_tile.h"
#include "battle/spell_grid_preview_widget.h"
#include "battle/spell_item_widget.h"
#include "battle/spells_widget.h"
#include "economy/inventory_panel.h"
#include "economy/inventory_widget.h"
#include "engine/core/game_object.h"
#include "engine/frontend/ui_driver.h"
#include "model/spell_database.h"
#include "tests/support/player_fixture.h"
#include "ui/build_panel.h"
#include "ui/locked_by_level_widget.h"
#include "ui/popup_confirm_widget.h"
#include "ui/popup_controller.h"
#include "ui/tab_menu_widget.h"
#include "ui/ui_controller.h"
#include "ui/ui_inventory_item.h"

namespace {

using namespace game;
using game::testing::ExpOfLevel;

// Paths by which the recorded requests are picked out. The number of bodies found for a path is
// the number of times the game posted to it.
constexpr const char* kSpellsUpdate = "/character/spells-update";
constexpr const char* kInventoryUpdate = "/character/inventory-update";
constexpr const char* kBattleBarUpdate = "/character/battle-bar-update";

// Fields not passed in keep their defaults. The popup test relies on this: a spell without
// element, multipliers or cost is shown as "---", "0-0" and "0g".
std::shared_ptr<GameSpell> Spell(const std::string& name, int lvl, std::vector<CharacterProf> vocation,
                                 const std::string& group, const std::string& type) {
    auto spell = std::make_shared<GameSpell>();
    spell->name = name;
    spell->lvl = lvl;
    spell->vocation = std::move(vocation);
    spell->group = group;
    spell->type = type;
    spell->words = name;
    return spell;
}

// Opens the spell popup as the game's hub does.
class RoutingHub : public PopupController {
public:
    // The icons know only the hub, so this override is what links a click to the popup under test.
    // With no popup assigned the call does nothing.
    void ShowSpellPopup(std::shared_ptr<const GameSpell> gameSpell, PopupSpellType type) override {
        if (auto* p = popupSpell.get()) p->SetInfo(std::move(gameSpell), type);
    }
};

// A Druid's spell file, the registry with the spell book and the inventory (and its picker), and
// the hub with the spell popup and the confirm dialog.
class SpellBookTest : public game::testing::PlayerTest {
protected:
    // Panels and popup are built after the spells and the character are in place, because they
    // take their content from both.
    SpellBookTest() {
        const auto druid = CharacterProf::Druid, sorcerer = CharacterProf::Sorcerer;
        // Stored out of level order: the book sorts its groups, never the spells of a group.
        spells.spells = {
            Spell("Frost Spear", 14, {druid}, "attack", "TARGET"),
            Spell("Thorn Lash", 5, {druid}, "attack", "TARGET"),
            Spell("Ember Strike", 5, {sorcerer}, "attack", "TARGET"),
            Spell("Healing Rune", 8, {druid, sorcerer}, "healing", "TARGET"),
            Spell("Magic Shield", 14, {sorcerer, druid}, "support", "SELF"),
            Spell("Mending Light", 12, {druid}, "healing", "SELF"),
        };
        spells.spells[0]->element = "ice";
        spells.spells[0]->minMultiplier = 1.2f;
        spells.spells[0]->maxMultiplier = 2.0f;
        spells.spells[0]->cost = 1500;
        spells.spells[0]->mana = 40;
        spells.spells[0]->description = "Freezes.";
        // Each inner list is a row of the pattern: 0 is a tile that is not hit, 1 a tile that is
        // hit, 2 the player's own tile. Here the player stands in the middle of the second row.
        spells.spells[0]->range = {{0, 1, 0}, {1, 2, 1}};
        spells.spells[1]->cost = 200;
        // A rune type turns this spell into a rune. It fits a Druid in class and level, so the
        // rune type alone keeps it out of the book.
        spells.spells[3]->runeType = "healing";
        spells.spells[5]->description = "Heals.";
        // The widgets are never handed a database, so this one has to become the shared instance
        // they look spells up in.
        spells.TryBecomeInstance();
        character->prof = CharacterProf::Druid;
        // Level 14 is the highest level among the spells, so no group is locked unless a test
        // lowers the experience.
        character->exp = ExpOfLevel(14);
        // The bars are stored one after another in a single list, so a slot's index is bar x
        // BATTLE_BAR_SLOTS + slot. With ten slots to a bar, index 12 is slot 2 of bar 1.
        for (int bar = 0; bar < PlayerCharacter::BATTLE_BAR_COUNT; ++bar)
            for (int slot = 0; slot < PlayerCharacter::BATTLE_BAR_SLOTS; ++slot)
                character->battleBarItems.push_back(BattleBarItem{0, std::nullopt, bar});

        // Book and inventory hang on the same registry, through which the battle-skills buttons
        // get from one to the other.
        auto* registryObject = engine::GameObject::Create("UiController");
        registry = registryObject->AddComponent<UiController>();
        book = BuildPanel<SkillTreePanel>(registryObject, "skillTreePanel");
        BuildSkillTreePanelParts(book);
        registry->skillTreePanel = book;
        inventory = BuildPanel<InventoryPanel>(registryObject, "inventoryPanel");
        BuildInventoryPanelParts(inventory);
        registry->inventoryPanel = inventory;

        auto* hubObject = engine::GameObject::Create("PopupController");
        hub = hubObject->AddComponent<RoutingHub>();
        popup = PopupSpellPrefab(hubObject, "popupSpell");
        // The same popup is reached both by the hub's routing and directly by the tests, so its
        // state can be checked after either.
        hub->popupSpell = popup;
        hub->confirmWidget = PopupConfirmWidgetPrefab(hubObject)->GetComponent<PopupConfirmWidget>();
        test.Step();
    }

    std::shared_ptr<const GameSpell> Named(const std::string& name) const { return spells.GetByName(name); }
    SkillTreeGroupWidget& Group(int k) { return *book->skillTreeGroupWidgets[k]; }
    SkillTreeItemWidget& Item(int k, int i) { return *Group(k).skillTreeItemWidgets[i]; }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
    // True while the confirm dialog is on screen, that is, while a question waits for an answer.
    bool Asking() const { return hub->confirmWidget->gameObject()->activeSelf(); }
    int Gold() const { return character->playerInventory.GetTotalGold(); }
    // The names of the spells each shown group of the book shows, with the group's level first.
    std::vector<std::vector<std::string>> ShownBook() {
        std::vector<std::vector<std::string>> out;
        for (auto& group : book->skillTreeGroupWidgets) {
            // The group widgets are a fixed set that is reused. Those without a level to show stay
            // in the list but are inactive, so they must be skipped.
            if (!group->gameObject()->activeSelf()) continue;
            std::vector<std::string> names{group->fromLevelText->text()};
            for (auto& item : group->skillTreeItemWidgets)
                if (item->gameObject()->activeSelf()) names.push_back(item->spellItemWidget->currentGameSpell->name);
            out.push_back(names);
        }
        return out;
    }

    SpellDatabase spells;
    UiController* registry = nullptr;
    SkillTreePanel* book = nullptr;
    InventoryPanel* inventory = nullptr;
    PopupController* hub = nullptr;
    PopupSpell* popup = nullptr;
    // The test object belongs to the base class and is therefore constructed before this
    // initialiser uses it.
    engine::UiDriver ui{test.engine()};
};

// Two of the six spells drop out: Ember Strike is for Sorcerers only, and Healing Rune is a rune.
// The rest form the levels 5, 12 and 14. Frost Spear stays ahead of Magic Shield, as in the file,
// although the file as a whole is not in level order.
TEST_F(SpellBookTest, ADruidsBookListsItsClassesSpellsWithoutRunesByLevelAndKeepsTheFileOrderWithinALevel) {
    book->Open();
    EXPECT_TRUE(book->gameObject()->activeSelf());
    using Names = std::vector<std::vector<std::string>>;
    EXPECT_EQ(ShownBook(), (Names{{"5", "Thorn Lash"}, {"12", "Mending Light"}, {"14", "Frost Spear", "Magic Shield"}}));
    // The lock of a level above the character's is shown over its group.
    EXPECT_FALSE(Group(0).lockedByLevelWidget->gameObject()->activeSelf());
    // The level is read when the book is filled, so the change shows only after SetInfo. At level
    // 13 just the group of level 14 is locked; 12 stays open.
    character->exp = ExpOfLevel(13);
    book->SetInfo();
    EXPECT_TRUE(Group(2).lockedByLevelWidget->gameObject()->activeSelf());
    EXPECT_EQ(Group(2).lockedByLevelWidget->levelText->text(), "Unlocked from level 14");
    EXPECT_FALSE(Group(1).lockedByLevelWidget->gameObject()->activeSelf());
}

// The book fills the widgets it has and drops the rest without failing. With two groups the level
// 14 is missing; with one item per group Magic Shield is missing, as the second spell of its
// level.
TEST_F(SpellBookTest, GroupsAndItemsBeyondTheWidgetsAreNotShown) {
    auto* small = BuildPanel<SkillTreePanel>(registry->gameObject(), "smallBook");
    BuildSkillTreePanelParts(small, 2, 1);
    small->Open();
    ASSERT_EQ(small->skillTreeGroupWidgets.size(), 2u);
    EXPECT_EQ(small->skillTreeGroupWidgets[1]->fromLevelText->text(), "12");

    auto* narrow = BuildPanel<SkillTreePanel>(registry->gameObject(), "narrowBook");
    BuildSkillTreePanelParts(narrow, 3, 1);
    narrow->Open();
    auto& levelFourteen = *narrow->skillTreeGroupWidgets[2];
    EXPECT_TRUE(levelFourteen.gameObject()->activeSelf());
    ASSERT_EQ(levelFourteen.skillTreeItemWidgets.size(), 1u);
    EXPECT_EQ(levelFourteen.skillTreeItemWidgets[0]->spellItemWidget->currentGameSpell->name, "Frost Spear");
}

// The mark follows the spell's group: attack shows the sword, healing the healing icon, support
// the shield. The learned state decides which button the popup offers, either buying the spell or
// going on to the battle skills.
TEST_F(SpellBookTest, EachItemMarksItsGroupAndWhetherTheSpellIsLearnedAndItsIconOpensTheBookPopup) {
    character->spells = {"Mending Light"};
    book->Open();
    struct Case {
        int group, item;
        const char* name;
        const char* mark;
        bool learned;
    };
    for (const Case& c : {Case{0, 0, "Thorn Lash", "swordIcon", false}, Case{1, 0, "Mending Light", "healingIcon", true},
                          Case{2, 1, "Magic Shield", "shieldIcon", false}}) {
        SCOPED_TRACE(c.name);
        SkillTreeItemWidget& item = Item(c.group, c.item);
        // The marks are told apart by object name, so the loop proves that the right one is shown
        // and the other two are hidden.
        for (auto* mark : {&item.healingIcon, &item.swordIcon, &item.shieldIcon})
            EXPECT_EQ((*mark)->activeSelf(), (*mark)->name() == c.mark) << (*mark)->name();
        EXPECT_EQ(item.learnedIcon->activeSelf(), c.learned);
        EXPECT_EQ(item.spellItemWidget->currentPopupSpellType, PopupSpellType::Spellbook);
        // The icon is a button labelled with the spell's name.
        auto* button = item.spellItemWidget->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Label(), c.name);
        ASSERT_TRUE(button->Click());
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_EQ(popup->nameText->text(), c.name);
        EXPECT_EQ(Shown(popup->buyButton), !c.learned);
        EXPECT_EQ(Shown(popup->openBattleSkillsButton), c.learned);
        EXPECT_FALSE(Shown(popup->selectButton));
        EXPECT_FALSE(Shown(popup->removeFromBattleBarButton));
        // Closed again so that in the next round an open popup can only come from that round's
        // click.
        popup->OverrideClose();
    }
}

// Numbers are formatted for reading: a multiplier of 2.0 is shown without decimals, and a cost of
// 1500 gets a thousands separator.
TEST_F(SpellBookTest, ThePopupShowsTheSpellsNumbersAndItsPatternOnlyForInstantAndTargetSpells) {
    popup->SetInfo(Named("Frost Spear"), PopupSpellType::PreviewOnly);
    EXPECT_EQ(popup->nameText->text(), "Frost Spear");
    EXPECT_EQ(popup->descText->text(), "Freezes.");
    EXPECT_EQ(popup->typeText->text(), "attack");
    EXPECT_EQ(popup->typeDescText->text(),
              "Target. When used, the spell will be fired at an enemy or a target tile on the battlefield.");
    EXPECT_EQ(popup->fromLvlText->text(), "14");
    EXPECT_EQ(popup->elementText->text(), "ice");
    EXPECT_EQ(popup->powerText->text(), "1.2-2");
    EXPECT_EQ(popup->learnCostText->text(), "1,500g");
    EXPECT_EQ(popup->manaCostText->text(), "40");
    EXPECT_TRUE(popup->spellGridPreviewWidgetWrapper->activeSelf());
    auto& rows = popup->spellGridPreviewWidget->rows;
    // The preview owns seven rows but the pattern has two, so the rows from index 2 on are hidden.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_TRUE(rows[1]->gameObject()->activeSelf());
    EXPECT_FALSE(rows[2]->gameObject()->activeSelf());
    // The pattern has code 2 at row 1, tile 1, so this tile carries the player's sprite.
    EXPECT_EQ(rows[1]->tiles[1]->icon->sprite(), rows[1]->tiles[1]->playerSprite);
    for (auto* b : {&popup->selectButton, &popup->buyButton, &popup->removeFromBattleBarButton,
                    &popup->openBattleSkillsButton})
        EXPECT_FALSE(Shown(*b)) << (*b)->gameObject()->name();

    // The popup is reused without closing. Whatever Frost Spear set must be overwritten, and the
    // pattern must disappear, because a SELF spell has none to show.
    popup->SetInfo(Named("Mending Light"), PopupSpellType::PreviewOnly);
    EXPECT_EQ(popup->elementText->text(), "---");
    EXPECT_EQ(popup->typeDescText->text(), "After user, spell will be cast automatically on your character.");
    EXPECT_EQ(popup->descText->text(), "Heals.");
    EXPECT_EQ(popup->powerText->text(), "0-0");
    EXPECT_EQ(popup->learnCostText->text(), "0g");
    EXPECT_FALSE(popup->spellGridPreviewWidgetWrapper->activeSelf());
}

// Known types are turned into a sentence. An unknown one comes back unchanged, and an empty type
// gives an empty text.
TEST_F(SpellBookTest, TheTypeTextsAreTranslatedAndAnyOtherTypeIsItsOwnText) {
    EXPECT_EQ(PopupSpell::ParseTypeToTypeDesc("INSTANT"),
              "Instant spell. Upon use, an attacking area will be created on the battlefield.");
    EXPECT_EQ(PopupSpell::ParseTypeToTypeDesc("DIRECTION"), "DIRECTION");
    EXPECT_EQ(PopupSpell::ParseTypeToTypeDesc(""), "");
}

// One popup goes through all three purposes in turn, so each must also switch off the button the
// one before had switched on.
TEST_F(SpellBookTest, TheButtonsFollowThePurposeThePopupWasOpenedFor) {
    struct Case {
        PopupSpellType type;
        bool select, remove;
    };
    for (const Case& c : {Case{PopupSpellType::AddToBattleBar, true, false},
                          Case{PopupSpellType::RemoveFromBattleBar, false, true},
                          Case{PopupSpellType::PreviewOnly, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        popup->SetInfo(Named("Thorn Lash"), c.type);
        EXPECT_EQ(popup->currentPopupSpellType, c.type);
        EXPECT_EQ(Shown(popup->selectButton), c.select);
        EXPECT_EQ(Shown(popup->removeFromBattleBarButton), c.remove);
        EXPECT_FALSE(Shown(popup->buyButton));
        EXPECT_FALSE(Shown(popup->openBattleSkillsButton));
    }
}

TEST_F(SpellBookTest, ThePatternShowsAsFarAsTheRowsAndTilesReachAndAnUnknownCodeKeepsTheTilesSprite) {
    auto* preview = SpellGridPreviewWidgetPrefab(nullptr, "preview", 2, 2)->GetComponent<SpellGridPreviewWidget>();
    // The pattern is larger than the 2 x 2 preview: the third tile of the first row and the whole
    // third row are dropped without an error.
    preview->SetInfo({{1, 0, 1}, {2}, {1, 1}});
    auto& tiles0 = preview->rows[0]->tiles;
    EXPECT_EQ(tiles0[0]->icon->sprite(), tiles0[0]->affectedNodeSprite);
    EXPECT_EQ(tiles0[1]->icon->sprite(), tiles0[1]->notAffectedNodeSprite);
    auto& tiles1 = preview->rows[1]->tiles;
    EXPECT_TRUE(tiles1[0]->gameObject()->activeSelf());
    EXPECT_FALSE(tiles1[1]->gameObject()->activeSelf()) << "a shorter row hides the rest of its tiles";
    EXPECT_EQ(tiles1[0]->icon->sprite(), tiles1[0]->playerSprite);

    // The codes 3 and 7 have no sprite, so both tiles keep what the first pattern gave them: hit
    // for the first, not hit for the second. The sprites are not reset between patterns.
    preview->SetInfo({{3, 7}});
    EXPECT_FALSE(preview->rows[1]->gameObject()->activeSelf());
    EXPECT_EQ(tiles0[0]->icon->sprite(), tiles0[0]->affectedNodeSprite) << "code 3 keeps the last sprite";
    EXPECT_EQ(tiles0[1]->icon->sprite(), tiles0[1]->notAffectedNodeSprite);
    // An empty pattern hides every row, including the first.
    preview->SetInfo({});
    EXPECT_FALSE(preview->rows[0]->gameObject()->activeSelf());
}

// The 5,000 gold would cover the price of 1,500, so the level, 13 against the required 14, is the
// only thing that stops the purchase. It is checked before the dialog opens.
TEST_F(SpellBookTest, ALevelTooLowIsToldBeforeAnyQuestion) {
    character->exp = ExpOfLevel(13);
    bag().AddGold(5000);
    // Clears toasts raised so far, so that the exact list below holds only what HandleLearn
    // raises.
    ForgetToasts();
    popup->SetInfo(Named("Frost Spear"), PopupSpellType::Spellbook);
    popup->HandleLearn();
    EXPECT_EQ(Toasts(), (std::vector<std::pair<std::string, engine::ToastType>>{
                            {"Your level is too low.", engine::ToastType::Warning}}));
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(character->spells.empty());
    EXPECT_EQ(Gold(), 5000);
}

// 1,499 is one short of the price. Unlike the level, the gold is checked after the confirmation,
// so the question still appears, and the refusal must leave gold, spells and server data as they
// were.
TEST_F(SpellBookTest, LearningWithoutEnoughGoldShowsNotEnoughGoldAfterTheQuestionAndChangesNothing) {
    ASSERT_TRUE(bag().AddGold(1499));
    ForgetToasts();
    popup->SetInfo(Named("Frost Spear"), PopupSpellType::Spellbook);
    popup->HandleLearn();
    ASSERT_TRUE(Asking());
    EXPECT_EQ(hub->confirmWidget->confirmText->text(), "Are you sure to learn new spell?");
    EXPECT_TRUE(ToastTexts().empty());
    hub->confirmWidget->HandleConfirm();
    EXPECT_EQ(ToastTexts(), std::vector<std::string>{"Not enough gold."});
    EXPECT_EQ(Gold(), 1499);
    EXPECT_TRUE(character->spells.empty());
    EXPECT_TRUE(BodiesOf(kSpellsUpdate).empty());
    EXPECT_TRUE(BodiesOf(kInventoryUpdate).empty());
    // The popup stays on the offer, so the player can try again once there is enough gold.
    EXPECT_TRUE(Shown(popup->buyButton));
}

// The whole way of a purchase, from the icon in the book to the refreshed widgets. 2,000 - 1,500
// leaves 500 gold, and the spells and the inventory are posted once each.
TEST_F(SpellBookTest, ALearnedSpellIsPaidPostedAndThePopupAndTheBookShowItLearned) {
    ASSERT_TRUE(bag().AddGold(2000));
    book->Open();
    ASSERT_TRUE(Item(2, 0).spellItemWidget->GetComponent<engine::Button>()->Click());
    ASSERT_TRUE(Shown(popup->buyButton));
    popup->HandleLearn();
    popup->HandleLearn();  // the second question replaces the first: one confirmation, one payment
    ForgetToasts();
    hub->confirmWidget->HandleConfirm();
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(character->spells, std::vector<std::string>{"Frost Spear"});
    // The message is searched for in the list rather than compared with all of it, so other toasts
    // raised by the purchase do not matter.
    const auto toasts = ToastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "You have learned new spell!"), toasts.end());
    const auto posted = BodiesOf(kSpellsUpdate);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["spells"][0]["spellName"], "Frost Spear");
    EXPECT_EQ(BodiesOf(kInventoryUpdate).size(), 1u);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->currentPopupSpellType, PopupSpellType::Spellbook);
    EXPECT_FALSE(Shown(popup->buyButton));
    EXPECT_TRUE(Shown(popup->openBattleSkillsButton));
    // The book was open all the time and must show the change without being reopened. Its
    // neighbour Magic Shield must not be marked along with it.
    EXPECT_TRUE(Item(2, 0).learnedIcon->activeSelf());
    EXPECT_FALSE(Item(2, 1).learnedIcon->activeSelf());
}

// A slot exists twice, as an entry in the character's saved list and as a control on the shown
// bar. Both must change together, and each change is posted once.
TEST_F(SpellBookTest, SelectPutsTheSpellOnTheTappedSlotOfItsBarAndRemoveClearsIt) {
    character->spells = {"Thorn Lash"};
    character->playerBattleConfig.activeBattleBar = 1;
    inventory->OpenThenShowBattleTab();
    test.Step();
    // The shown bar is reached through a static reference, so it is read after the battle tab has
    // been opened and a step has run.
    auto* bar = UiController::currentBattleBarWidget.get();
    ASSERT_NE(bar, nullptr);
    AttackControl& shownSlot = *bar->attackControls[2];
    ASSERT_TRUE(shownSlot.IsEmpty());
    // The tapped index counts over all bars, while the controls count within the shown bar: 1 x 10
    // + 2 here is attackControls[2] there.
    inventory->tappedBattleBarIndex = 12;  // bar 1, slot 2
    inventory->popupAddToBattleBar->OverrideOpen();
    popup->SetInfo(Named("Thorn Lash"), PopupSpellType::AddToBattleBar);
    popup->HandleSelect();
    EXPECT_EQ(shownSlot.currentBattleBarItem.spellName, "Thorn Lash") << "the shown bar is refilled";
    EXPECT_EQ(character->battleBarItems[12].spellName, "Thorn Lash");
    EXPECT_EQ(character->battleBarItems[12].itemId, 0);
    EXPECT_EQ(character->battleBarItems[12].barId, 1);
    EXPECT_FALSE(inventory->popupAddToBattleBar->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(BodiesOf(kBattleBarUpdate).size(), 1u);

    // HandleSelect serves both buttons, and the popup's purpose decides whether it fills or clears
    // the slot. The tapped index is still 12, so the same slot is emptied.
    popup->SetInfo(Named("Thorn Lash"), PopupSpellType::RemoveFromBattleBar);
    popup->HandleSelect();
    EXPECT_EQ(character->battleBarItems[12].spellName, std::nullopt);
    EXPECT_TRUE(shownSlot.IsEmpty());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(BodiesOf(kBattleBarUpdate).size(), 2u);

    // With the book's purpose the same call must change nothing: the popup stays open and the
    // count of posts stays at two.
    popup->SetInfo(Named("Thorn Lash"), PopupSpellType::Spellbook);
    popup->HandleSelect();
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the book's popup puts nothing on the bar";
    EXPECT_EQ(BodiesOf(kBattleBarUpdate).size(), 2u);
}

// Three spells are learned but the picker has two icons. The unknown name keeps its place as an
// empty icon instead of being skipped, so Thorn Lash does not move up and is not shown.
TEST_F(SpellBookTest, ThePickerListsTheLearnedSpellsInOrderAndLeavesAnUnknownNamesIconEmpty) {
    character->spells = {"Mending Light", "Forgotten Word", "Thorn Lash"};
    auto* picker = PopupAddToBattleBarPrefab(nullptr, "picker", 2);
    picker->OverrideOpen();
    EXPECT_TRUE(picker->gameObject()->activeSelf());
    auto& icons = picker->spellsWidget->spellItemWidgets;
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_NE(icons[0]->currentGameSpell, nullptr);
    EXPECT_EQ(icons[0]->currentGameSpell->name, "Mending Light");
    EXPECT_EQ(icons[0]->currentPopupSpellType, PopupSpellType::AddToBattleBar);
    EXPECT_EQ(icons[0]->GetComponent<engine::Button>()->Label(), "Mending Light");
    EXPECT_EQ(icons[1]->currentGameSpell, nullptr);
    EXPECT_TRUE(icons[1]->placeholderImage->gameObject()->activeSelf());

    // Reopening fills the icons again from the current list. The second icon, empty before, now
    // has a spell, and the click shows that the icon passes on the purpose of adding to the bar.
    character->spells = {"Thorn Lash", "Mending Light"};
    picker->OverrideOpen();
    EXPECT_EQ(icons[1]->currentGameSpell->name, "Mending Light");
    ASSERT_TRUE(icons[0]->GetComponent<engine::Button>()->Click());
    EXPECT_EQ(popup->nameText->text(), "Thorn Lash");
    EXPECT_TRUE(Shown(popup->selectButton));

    // Fewer names than icons: without clearing first, the second icon would still offer Mending
    // Light from the previous opening.
    character->spells = {"Forgotten Word"};
    picker->OverrideOpen();
    for (auto& icon : icons) {
        EXPECT_EQ(icon->currentGameSpell, nullptr) << "every icon is cleared first";
        EXPECT_EQ(icon->GetComponent<engine::Button>()->Label(), "");
    }
}

// The picker's bag is filtered. The sword is left out, and the two usable items move up in the
// order of the bag.
TEST_F(SpellBookTest, ThePickersBagShowsOnlyRunesAndPotions) {
    using namespace game::testing::items;
    auto rune = game::testing::MakeItem(7001, "Fire Rune", 20);
    rune->runeSpellName = "Thorn Lash";
    auto potion = game::testing::MakeItem(7618, "Life Potion", 20);
    database.items.push_back(rune);
    database.items.push_back(potion);
    bag().inventory = {Stack(kSword), Stack(7001, 3), Stack(7618, 2)};
    inventory->popupAddToBattleBar->OverrideOpen();
    // Empty slots return no item and are skipped, so the list holds just the ids that are really
    // on display.
    std::vector<int> shown;
    for (auto& slot : inventory->popupAddToBattleBar->inventoryWidget->inventorySlots)
        if (auto item = slot->GetCurrentPlayerItem()) shown.push_back(item->ItemId());
    EXPECT_EQ(shown, (std::vector<int>{7001, 7618}));
}

// Two ways lead to the battle tab, the button in the popup and the one in the book itself. Both
// must close the book and open the inventory on tab index 1.
TEST_F(SpellBookTest, TheBattleSkillsButtonsLeaveTheBookForTheInventorysBattleTab) {
    character->spells = {"Thorn Lash"};
    book->Open();
    popup->SetInfo(Named("Thorn Lash"), PopupSpellType::Spellbook);
    ASSERT_TRUE(popup->openBattleSkillsButton->Click());
    EXPECT_FALSE(book->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(inventory->gameObject()->activeSelf());
    EXPECT_EQ(inventory->tabMenuWidget->GetEnabledTabIndex(), 1);

    // The inventory is closed first, so that finding it open afterwards proves the second button
    // works by itself.
    inventory->Close();
    book->Open();
    ASSERT_TRUE(ui.Tap("HandleOpenBattleBarSettings"));
    EXPECT_FALSE(book->gameObject()->activeSelf());
    EXPECT_TRUE(inventory->gameObject()->activeSelf());
    EXPECT_EQ(inventory->tabMenuWidget->GetEnabledTabIndex(), 1);
}

// With no spell the popup does not open, and both handlers must return before asking or posting
// anything. An item given no spell ends up with an empty icon.
TEST_F(SpellBookTest, CallsWithoutASpellDoNothing) {
    popup->SetInfo(nullptr, PopupSpellType::Spellbook);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    popup->HandleLearn();
    popup->HandleSelect();
    EXPECT_FALSE(Asking());
    Item(0, 0).SetInfo(5, nullptr);
    EXPECT_EQ(Item(0, 0).spellItemWidget->currentGameSpell, nullptr);
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
