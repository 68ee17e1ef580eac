/*
 * Checks that the battle HUD follows the battle: item slots, status icons, turn badge, hp and mana
 * bars, buttons and the start overlay. Most tests start a battle in BattleHarness, act through the
 * events manager, the status manager or a tapped button, and read the widgets back directly or by
 * name through the driver. Equipment and character settings are put in place before the start,
 * because the opening battle fills the HUD from them. Two of the bar tests need no battle and
 * build the bar prefab alone in a TestEngine.
 */
#include "battle/battle_events_manager.h"
#include "battle/battle_start_widget.h"
#include "battle/battle_status_manager.h"
#include "battle/battle_statuses.h"
#include "battle/battle_statuses_widget.h"
#include "battle/battle_ui_controller.h"
#include "battle/character_animator.h"
#include "battle/hp_and_mana_bar_widget.h"
#include "battle/player_battle_statuses_widget.h"
#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/canvas_group.h"
#include "model/hp_mana_bar.h"
#include "model/hp_mana_regen_manager.h"
#include "social/chat_room_handler.h"
#include "social/multiplayer_client.h"
#include "social/popup_chat.h"
#include "tests/support/battle_harness.h"
#include "ui/popup_controller.h"
#include "ui/ui_inventory_item.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {
namespace {

BattleUiController* Hud(BattleHarness& h) { return h.Controller()->battleUiController.get(); }
BattleEventsManager* Events(CharacterBaseController* who) { return who->battleCharacter->battleEventsManager.get(); }
BattleCharacter* Of(CharacterBaseController* who) { return who->battleCharacter.get(); }

// An empty reference counts as not shown. Only the object's own flag is read, so a hidden parent
// goes unnoticed.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
// The same question for a component, answered by the game object it sits on.
template <class T>
bool Shown(const engine::Ref<T>& component) {
    return component && component->gameObject()->activeSelf();
}

// The kinds whose icons the widget shows, in the kinds' order.
std::vector<BattleStatusType> ShownIcons(const BattleStatusesWidget& widget) {
    std::vector<BattleStatusType> out;
    // Walks the enum values from 0 up, so the result is in enum order whatever order the statuses
    // were added in. A kind without an icon yields null and is skipped.
    for (int k = 0; k < BattleStatusesWidget::StatusKinds; ++k) {
        const auto type = static_cast<BattleStatusType>(k);
        engine::GameObject* icon = widget.IconOf(type);
        if (icon && icon->activeSelf()) out.push_back(type);
    }
    return out;
}

// A copy of the catalogue's sword with `breakchance`.
std::shared_ptr<PlayerItem> Sword(BattleHarness& h, int breakchance) {
    // Changes a copy so the catalogue's own sword keeps its break chance, and registers the copy
    // under its own id before a stack refers to it.
    auto item = std::make_shared<GameItem>(*h.items.GetItemById(items::kSword));
    item->id = 9601;
    item->name = "Brittle Sword";
    item->breakchance = breakchance;
    h.AddItem(item);
    auto stack = std::make_shared<PlayerItem>();
    stack->SetGameItem(item);
    stack->qty = 1;
    return stack;
}

// The two slots are independent, which is why the cases cover neither, both and each one alone. A
// break chance of 1 is already enough to show the weapon.
TEST(BattleHudSlotsTest, TheWeaponShowsOnlyWhileItCanBreakAndTheAmmunitionOnlyWhileThereIsSome) {
    struct Case {
        int breakchance;
        int arrows;
    };
    for (const Case& c : {Case{0, 0}, Case{5, 12}, Case{0, 3}, Case{1, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.breakchance << " " << c.arrows);
        BattleHarness h;
        h.AddMonster("Slime");
        std::shared_ptr<PlayerItem> sword = Sword(h, c.breakchance);
        h.Character().playerInventory.weaponEqItem = sword;
        std::shared_ptr<PlayerItem> arrows;
        // With no arrows nothing is worn at all, so the slot has to cope with a missing stack and
        // not with one of quantity 0.
        if (c.arrows > 0) {
            arrows = std::make_shared<PlayerItem>();
            arrows->SetGameItemById(items::kArrow);
            arrows->qty = c.arrows;
            h.Character().playerInventory.ammoEqItem = arrows;
        }
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleUiController* hud = Hud(h);
        EXPECT_EQ(Shown(hud->breakableInventoryItemSlot), c.breakchance > 0);
        if (c.breakchance > 0) {
            // The slot shows the very stack the battle uses, not a copy, and is for viewing only.
            EXPECT_EQ(hud->breakableInventoryItemSlot->currentPlayerItem, h.States()->playerBattleState->weaponItem);
            EXPECT_EQ(hud->breakableInventoryItemSlot->currentType, UiInventoryButtonType::PreviewOnly);
        }
        EXPECT_EQ(Shown(hud->ammoInventoryItemSlot), c.arrows > 0);
        if (c.arrows > 0) EXPECT_EQ(hud->ammoInventoryItemSlot->currentPlayerItem->qty, c.arrows);
    }
}

TEST(BattleHudSlotsTest, ASlotHidesWhenItsLastUnitIsUsedUp) {
    // The bow's last arrow is shot; the brittle sword's last unit breaks.
    for (bool ammunition : {true, false}) {
        SCOPED_TRACE(ammunition ? "arrow" : "sword");
        CharacterFixture fixture;
        fixture.level = 6;
        BattleHarness h(fixture);
        h.AddMonster("Slime", 100);
        // The bow gets a break chance of 0, so in that case only the ammunition slot is involved;
        // the sword gets 100 and is certain to break on its first attack.
        std::shared_ptr<PlayerItem> weapon = Sword(h, ammunition ? 0 : 100);
        if (ammunition) {
            // Takes another copy of the sword's item and turns it into a bow, then swaps it into
            // the same stack.
            auto bow = std::make_shared<GameItem>(*weapon->gameItem());
            bow->weaponTypeEnum = WeaponType::Distance;
            bow->ammoType = "arrow";
            weapon->SetGameItem(bow);
            auto arrows = std::make_shared<PlayerItem>();
            arrows->SetGameItemById(items::kArrow);
            arrows->qty = 1;
            h.Character().playerInventory.ammoEqItem = arrows;
        }
        h.Character().playerInventory.weaponEqItem = weapon;
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        // Binds to the HUD's own member, so the later check sees the same slot after the attack.
        const engine::Ref<UiInventoryItem>& slot =
            ammunition ? Hud(h)->ammoInventoryItemSlot : Hud(h)->breakableInventoryItemSlot;
        // The slot must be visible first, or finding it hidden afterwards would prove nothing.
        ASSERT_TRUE(Shown(slot));
        Events(h.Player())->SetTarget(Of(h.Enemy(0)));
        Events(h.Player())->DealPlayerBaseAttack();
        EXPECT_FALSE(Shown(slot));
    }
}

// An icon stands for a kind and not for a single status. Removing one of two poisons must
// therefore leave the icon in place, and only the second removal may clear it.
TEST(BattleHudStatusesTest, TwoStatusesOfOneKindShowOneIconUntilTheLastOfThemGoes) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleStatusManager& statuses = *h.Controller()->battleStatusManager;
    BattleStatusesWidget& over = *Of(h.Player())->battleStatusesWidget;
    BattleStatusesWidget& onHud = *Hud(h)->playerBattleStatusesWidget->battleStatusesWidget;
    BattleStatusesWidget& overEnemy = *Of(h.Enemy(0))->battleStatusesWidget;
    // The widget over the player brought the HUD's along.
    EXPECT_EQ(onHud.battleCharacter.get(), Of(h.Player()));

    auto first = std::make_shared<PoisonBattleStatus>(Of(h.Enemy(0)), Of(h.Player()), 10, 2000, std::nullopt);
    auto second = std::make_shared<PoisonBattleStatus>(Of(h.Enemy(0)), Of(h.Player()), 10, 2000, std::nullopt);
    auto guard = std::make_shared<GuardStatus>(Of(h.Enemy(0)), Of(h.Enemy(0)), 10, 2000, std::nullopt);
    // The list is written directly, bypassing registration, so the widgets have to be told to
    // redraw below. The enemy's guard sits between the two poisons to show that each widget picks
    // out its own character's statuses.
    statuses.battleStatusList = {first, guard, second};
    // Only the widget over the player is refreshed here; the HUD's copy has to follow from that
    // call.
    over.SetInfo(false);
    overEnemy.SetInfo(false);
    const std::vector<BattleStatusType> poison{BattleStatusType::Poison};
    EXPECT_EQ(ShownIcons(over), poison);
    EXPECT_EQ(ShownIcons(onHud), poison);
    EXPECT_EQ(ShownIcons(overEnemy), std::vector<BattleStatusType>{BattleStatusType::Guard});

    // No redraw is requested after a removal: taking a status off the list must update both of the
    // player's widgets by itself.
    statuses.RemoveBattleStatusFromList(first);
    EXPECT_EQ(ShownIcons(over), poison);
    EXPECT_EQ(ShownIcons(onHud), poison);
    statuses.RemoveBattleStatusFromList(second);
    EXPECT_TRUE(ShownIcons(over).empty());
    EXPECT_TRUE(ShownIcons(onHud).empty());
    EXPECT_EQ(ShownIcons(overEnemy), std::vector<BattleStatusType>{BattleStatusType::Guard});
}

// Goes through registration, in contrast to the test above, and expects both widgets to show the
// icon without a separate refresh.
TEST(BattleHudStatusesTest, ARegisteredStatusShowsItsIconOverTheCharacterAndOnTheHud) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    // Fires once after 100 milliseconds, so the half second that is run below is ample.
    auto dodge = std::make_shared<DodgeStatus>(Of(h.Player()), Of(h.Player()), 1, 100, std::nullopt, 15);
    h.Controller()->battleStatusManager->RegisterBattleStatus(dodge, nullptr, true);
    const std::vector<BattleStatusType> shown{BattleStatusType::Dodge};
    EXPECT_EQ(ShownIcons(*Of(h.Player())->battleStatusesWidget), shown);
    EXPECT_EQ(ShownIcons(*Hud(h)->playerBattleStatusesWidget->battleStatusesWidget), shown);
    EXPECT_TRUE(h.Driver().IsShown("playerBattleStatusesWidget/battleStatusesWidget/dodgeStatus"));
    // Its one firing uses it up.
    h.RunFor(0.5f);
    EXPECT_TRUE(ShownIcons(*Hud(h)->playerBattleStatusesWidget->battleStatusesWidget).empty());
}

// The name decides the colour. Tester is the harness's player and gets green; the lower-case
// spelling is treated as somebody else, so the comparison is case-sensitive.
TEST(BattleHudTurnTest, TheBadgeIsGreenOnThePlayersOwnTurnAndLightBlueOnAnyOther) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleUiController* hud = Hud(h);
    // Hidden until a turn is named, so the check in the loop shows that SetCurrentTurnText is what
    // brings it up.
    ASSERT_FALSE(Shown(hud->playerCurrentTurnWidget));
    struct Case {
        const char* name;
        engine::Color color;
    };
    for (const Case& c : {Case{"Tester", {0, 1, 0, 1}}, Case{"Someone", {0.25f, 0.69f, 0.96f, 1}},
                          Case{"tester", {0.25f, 0.69f, 0.96f, 1}}}) {
        SCOPED_TRACE(c.name);
        hud->SetCurrentTurnText(c.name);
        EXPECT_TRUE(Shown(hud->playerCurrentTurnWidget));
        EXPECT_EQ(hud->playerCurrentTurnWidgetText->text(), c.name);
        EXPECT_EQ(hud->partyCurrentTurnBadgeText->text(), c.name);
        EXPECT_EQ(hud->partyCurrentTurnBadgeText->color(), c.color);
    }
}

// Covers all four combinations, since the idle panel depends on one flag and the party displays on
// the other.
TEST(BattleHudTurnTest, TheIdlePanelAndThePartyDisplaysFollowTheKindOfBattle) {
    struct Case {
        bool idle;
        bool party;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "idle " << c.idle << " party " << c.party);
        BattleHarness h;
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        BattleUiController* hud = Hud(h);
        // Switched on by hand first, so that a solo battle has something to hide and a party
        // battle something to leave alone.
        hud->playerCurrentTurnWidget->SetActive(true);
        h.Idle()->isIdleBattle = c.idle;
        h.CurrentEncounter()->isMultiplayerBattle = c.party;
        hud->ActivateValidBattleUi();
        EXPECT_EQ(Shown(hud->idleBattleUi), c.idle);
        EXPECT_EQ(Shown(hud->partyCurrentTurnBadge), c.party);
        // A party battle leaves the second display to the turns that name it.
        EXPECT_EQ(Shown(hud->playerCurrentTurnWidget), c.party);
        // Puts the flag back so that the harness is torn down with the solo battle it opened.
        h.CurrentEncounter()->isMultiplayerBattle = false;
    }
}

// Here the idle panel must come from the normal start of a battle. The auto-attack setting is part
// of the character's saved configuration and so has to be set before the harness is built.
TEST(BattleHudTurnTest, AnIdleBattleOpensWithTheIdlePanel) {
    for (bool idle : {false, true}) {
        SCOPED_TRACE(idle);
        CharacterFixture fixture;
        fixture.battleConfig.isAutoAttack = idle;
        BattleHarness h(fixture);
        h.AddMonster("Slime");
        ASSERT_TRUE(h.StartBattle({"Slime"}));
        EXPECT_EQ(h.Driver().IsShown("idleBattleUi"), idle);
        EXPECT_FALSE(h.Driver().IsShown("partyCurrentTurnBadge"));
    }
}

// Follows one battle through its changes. Hp goes 120 - 25 = 95, then + 10 = 105; mana goes 30 -
// 12 = 18, then + 5 = 23. Each step is checked on the text and on the bar, so neither can lag
// behind the other.
TEST(BattleHudBarsTest, TheBarsAndTheirNumbersFollowDamageHealingAndMana) {
    CharacterFixture fixture;
    fixture.hp = 120;
    fixture.mana = 30;
    BattleHarness h(fixture);
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    BattleState& player = *h.States()->playerBattleState;
    HpAndManaBarWidget& bars = *Hud(h)->hpAndManaBarWidget;
    // The maxima are read from the live state at each call. The checks share these lines, so the
    // trace at each call is what tells which step failed.
    auto expectBars = [&](int hp, int mana) {
        EXPECT_EQ(h.Driver().Text("hpText"), std::to_string(hp));
        EXPECT_EQ(h.Driver().Text("manaText"), std::to_string(mana));
        EXPECT_EQ(bars.hpBar->current(), static_cast<float>(hp));
        EXPECT_EQ(bars.hpBar->max(), static_cast<float>(player.maxHp));
        EXPECT_EQ(bars.manaBar->current(), static_cast<float>(mana));
        EXPECT_EQ(bars.manaBar->max(), static_cast<float>(player.maxMana));
    };
    ASSERT_EQ(player.currentHp, 120);
    {
        SCOPED_TRACE("at the start");
        expectBars(120, 30);
    }
    BattleHit hit;
    hit.value = 25;
    hit.isHit = true;
    Events(h.Enemy(0))->DealDamageToTarget(Of(h.Player()), hit, true, true);
    {
        SCOPED_TRACE("damage");
        expectBars(95, 30);
    }
    // Healing takes the same path as damage, with the player as both source and target and isHeal
    // set.
    BattleHit heal;
    heal.value = 10;
    heal.isHit = true;
    heal.isHeal = true;
    Events(h.Player())->DealDamageToTarget(Of(h.Player()), heal, true, true);
    {
        SCOPED_TRACE("healing");
        expectBars(105, 30);
    }
    Events(h.Player())->DecrementMana(12);
    {
        SCOPED_TRACE("mana spent");
        expectBars(105, 18);
    }
    Events(h.Player())->IncrementMana(5);
    {
        SCOPED_TRACE("mana gained");
        expectBars(105, 23);
    }
    // Under a mana shield the hit takes mana first.
    h.Controller()->battleStatusManager->RegisterBattleStatus(
        std::make_shared<ManaShieldStatus>(Of(h.Player()), Of(h.Player()), 10, 2000, std::nullopt), nullptr, true);
    // With 23 mana left, a hit of 30 uses all of it and takes the other 7 from hp, giving 98 and
    // 0.
    hit.value = 30;
    Events(h.Enemy(0))->DealDamageToTarget(Of(h.Player()), hit, true, true);
    {
        SCOPED_TRACE("mana shield");
        expectBars(98, 0);
    }
}

// A maximum of 0 or below cannot be divided by, so the bar is empty. Otherwise the fraction is
// current over maximum, 5 of 20 giving 0.25, and it is capped at 1 for 30 of 20. The number is
// shown unchanged in every case.
TEST(BattleHudBarsTest, AMaximumOfZeroOrLessShowsAnEmptyBarWithTheNumber) {
    engine::testing::TestEngine te;
    HpAndManaBarWidget* bars = HpAndManaBarWidgetPrefab(engine::GameObject::Create("hud"));
    te.Step();
    struct Case {
        int current;
        int max;
        float fraction;
    };
    for (const Case& c : {Case{5, 0, 0}, Case{0, 0, 0}, Case{3, -4, 0}, Case{5, 20, 0.25f}, Case{30, 20, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.current << " of " << c.max);
        bars->RefreshHp(c.current, c.max);
        bars->RefreshMana(c.current, c.max);
        EXPECT_FLOAT_EQ(bars->hpBar->fraction(), c.fraction);
        EXPECT_FLOAT_EQ(bars->manaBar->fraction(), c.fraction);
        EXPECT_EQ(bars->hpText->text(), std::to_string(c.current));
        EXPECT_EQ(bars->manaText->text(), std::to_string(c.current));
    }
}

// The bars can also exist where no regeneration manager does. They then stay blank and must not
// fail on the missing manager.
TEST(BattleHudBarsTest, TheBarsRegisterWithTheRegenerationOnlyWhenItExists) {
    for (bool withManager : {false, true}) {
        SCOPED_TRACE(withManager);
        engine::testing::TestEngine te;
        auto character = std::make_shared<PlayerCharacter>();
        character->prof = CharacterProf::Knight;
        character->currentHp = 40;
        character->currentMana = 7;
        // The character is a global instance, so it is cleared again at the end of each pass to
        // keep it out of the next one.
        PlayerCharacter::SetInstance(character);
        HpManaRegenManager* regen = nullptr;
        if (withManager) {
            // The manager has to exist before the bars are created, because they sign up when they
            // are enabled.
            regen = engine::GameObject::Create("regen")->AddComponent<HpManaRegenManager>();
            te.Step();
        }
        HpAndManaBarWidget* bars = HpAndManaBarWidgetPrefab(engine::GameObject::Create("screen"));
        te.Step();
        // Shown from the character on enabling, only with the manager there.
        EXPECT_EQ(bars->hpText->text(), withManager ? "40" : "");
        EXPECT_EQ(bars->manaText->text(), withManager ? "7" : "");
        if (regen) {
            EXPECT_EQ(regen->GetActiveWidgets(), std::vector<HpManaBar*>{bars});
            // The slider's maximum is 300, so a feed time of 120 fills two fifths of it.
            character->feedTime = 120;
            regen->RefreshProgressIcons();
            EXPECT_TRUE(bars->feedIcon->activeSelf());
            EXPECT_EQ(bars->feedIconTimeSlider->maxValue(), 300.0f);
            EXPECT_EQ(bars->feedIconTimeSlider->value(), 120.0f);
            // Switching the object off must sign the bars out as well, without their being
            // destroyed.
            bars->gameObject()->SetActive(false);
            EXPECT_TRUE(regen->GetActiveWidgets().empty());
        }
        PlayerCharacter::SetInstance(nullptr);
    }
}

// While a battle runs, the regeneration has to draw the battle's values. They are written straight
// into the state, so no event redraws the bars and any change comes from RefreshActiveWidgets.
TEST(BattleHudBarsTest, TheRegenerationRedrawsTheHudFromTheBattleAndForgetsItAfterwards) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    HpManaRegenManager* regen = HpManaRegenManager::Instance();
    HpAndManaBarWidget* bars = Hud(h)->hpAndManaBarWidget.get();
    ASSERT_EQ(regen->GetActiveWidgets(), std::vector<HpManaBar*>{bars});
    h.States()->playerBattleState->currentHp = 3;
    h.States()->playerBattleState->currentMana = 2;
    regen->RefreshActiveWidgets();
    EXPECT_EQ(h.Driver().Text("hpText"), "3");
    EXPECT_EQ(h.Driver().Text("manaText"), "2");
    ASSERT_TRUE(h.Tap("HandleRunAway"));
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneName() == "MainInterfaceScene"; }, 5));
    // The manager keeps plain pointers, so a bar still listed after its scene is gone would be a
    // dangling one. For the same reason the local bars pointer is not used after leaving.
    EXPECT_TRUE(regen->GetActiveWidgets().empty());
}

// One tap is enough: the test answers no confirmation. Running away leaves experience as it was,
// yet the character and the skills are each saved once.
TEST(BattleHudButtonsTest, RunningAwayLosesAtOnceWithoutAQuestionAndLeaves) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    const int exp = h.Character().exp;
    ASSERT_TRUE(h.Tap("HandleRunAway"));
    // The controller may already be gone after the tap, so null is accepted and tested before the
    // flag is read.
    EXPECT_TRUE(h.Controller() == nullptr || h.Controller()->isBattleEnd);
    ASSERT_TRUE(h.RunUntil([&] { return h.SceneName() == "MainInterfaceScene"; }, 5));
    EXPECT_EQ(h.Character().exp, exp);
    EXPECT_EQ(h.Posts("character/base-update").size(), 1u);
    EXPECT_EQ(h.Posts("character/skills-update").size(), 1u);
    EXPECT_TRUE(h.ErrorReports().empty());
}

// Each tap moves one place on in the cycle, and from the last entry back to the first, (3 + 1) % 4
// = 0. Four taps bring the player round to the starting direction.
TEST(BattleHudButtonsTest, RotatingTurnsThePlayerAQuarterEachTap) {
    BattleHarness h;
    h.AddMonster("Slime");
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    CharacterAnimator& animator = *h.Player()->characterAnimator;
    const std::vector<engine::Vector2> cycle{{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const auto at = std::find(cycle.begin(), cycle.end(), animator.currentDirection);
    // The starting direction is looked up and not assumed. It must be one of the four, or the
    // index below would be out of range.
    ASSERT_NE(at, cycle.end());
    size_t k = static_cast<size_t>(at - cycle.begin());
    for (int tap = 0; tap < 4; ++tap) {
        ASSERT_TRUE(h.Tap("HandleRotate"));
        k = (k + 1) % cycle.size();
        EXPECT_EQ(animator.currentDirection, cycle[k]) << "tap " << tap;
    }
}

// A chat room that is already joined and answers nothing.
class JoinedChat : public ChatRoomHandler {
public:
    bool IsConnected() const override { return true; }
    // Only counts the request, which lets the test see that opening the popup asked for the
    // history once.
    void GetChatHistory(ChatMessageType, Guild, std::string) override { ++histories; }
    int histories = 0;
};

TEST(BattleHudButtonsTest, TheChatButtonOpensTheChatPopupOverTheBattle) {
    BattleHarness h;
    h.AddMonster("Slime");
    auto owned = std::make_unique<JoinedChat>();
    // The pointer is taken before the handler is moved away, since the test still wants to read
    // its counter afterwards.
    JoinedChat* chat = owned.get();
    MultiplayerClient::Instance()->SetChatRoomHandler(std::move(owned));
    PopupController* popups = PopupController::Instance();
    PopupChat* popup = PopupChatPrefab(popups->gameObject(), "popupChat");
    popups->popupChat = popup;
    h.Step();
    // The popup is registered and initialised before the battle starts, so it is ready but closed
    // when the button is tapped.
    popup->Initialize();
    ASSERT_TRUE(h.StartBattle({"Slime"}));
    ASSERT_FALSE(popup->IsActive());
    ASSERT_TRUE(h.Tap("HandleOpenChat"));
    h.Step();
    EXPECT_TRUE(popup->IsActive());
    EXPECT_EQ(chat->histories, 1);
    // The chat opens on top: the battle's scene must not have been left.
    EXPECT_EQ(h.SceneName(), "MainBattleScene");
}

TEST(BattleHudStartTest, TheStartOverlayFadesOutOverOneAndAHalfSecondsAndHides) {
    BattleHarness h;
    h.AddMonster("Slime");
    // Uses OpenBattle because the overlay has to be caught while it is still up.
    ASSERT_TRUE(h.OpenBattle({"Slime"}));
    engine::GameObject* overlay = h.Driver().Find("battleStartOverlay");
    ASSERT_NE(overlay, nullptr);
    // Started with the scene.
    EXPECT_TRUE(overlay->activeSelf());
    auto* group = overlay->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);

    // Again from the start: in-out quadratic from 1 to 0.
    h.Driver().Find("battleStartWidget")->GetComponent<BattleStartWidget>()->AnimateBattleStart();
    EXPECT_EQ(group->alpha(), 1.0f);
    struct Mark {
        int frames;
        float alpha;
    };
    int stepped = 0;
    // At 60 frames a second the fade takes 90 frames. Frame 18 is a fifth of the way, where the
    // curve has covered 2 * 0.2 * 0.2 = 0.08 and alpha is 0.92; frame 45 is the midpoint and frame
    // 72 mirrors the first mark.
    for (const Mark& m : {Mark{18, 0.92f}, Mark{45, 0.5f}, Mark{72, 0.08f}}) {
        // The counter is kept between marks, so each mark is a frame number from the start of the
        // fade and not an extra wait.
        for (; stepped < m.frames; ++stepped) h.Step();
        EXPECT_NEAR(group->alpha(), m.alpha, 0.01f) << m.frames;
        EXPECT_TRUE(overlay->activeSelf());
    }
    // Runs one frame past the 90, so that rounding in the summed frame times cannot leave the fade
    // just short of its end.
    for (; stepped < 91; ++stepped) h.Step();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
}  // namespace game::testing
