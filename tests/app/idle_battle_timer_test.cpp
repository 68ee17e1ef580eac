/*
 * Checks the idle battle timer from both sides: the claim popup, which turns the server's seconds
 * into experience, gold and skill hits, and the looping show of a fighter against a monster. Claim
 * tests set the server's reply first, open the popup, settle, then compare labels, character and
 * posts. Show tests create a show, deliver its models and advance the clock, because the fight
 * begins once the monster's model has arrived. The show must never alter the character, while a
 * claim credits it and posts each changed part once.
 */
#include "battle/idle_battle_timer_attack_controller.h"
#include "battle/idle_battle_timer_chest_animation.h"
#include "battle/idle_battle_timer_creatures_controller.h"
#include "battle/hit_label.h"
#include "battle/idle_battle_timer_manager.h"
#include "battle/idle_battle_timer_rewards_manager.h"
#include "battle/popup_idle_battle_timer.h"
#include "engine/assets/fake_asset_provider.h"
#include "engine/rig/character_rig.h"
#include "engine/rig/monster_rig.h"
#include "engine/rig/skeletal_animation.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/button.h"
#include "model/asset_key_map.h"
#include "model/static_reward_formula.h"
#include "tests/app/world_interface_fixture.h"
#include "ui/base_character_avatar.h"
#include "ui/is_skeletal_monster_flag.h"
#include "ui/monster_avatar.h"
#include "ui/object_pool.h"
#include "world/idle_panel.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace world_test;
namespace items = game::testing::items;

constexpr const char* kClaimPath = "/character/claim-idle-battle-timer";
constexpr const char* kInventoryPost = "/character/inventory-update";
constexpr const char* kBasePost = "/character/base-update";
constexpr const char* kSkillsPost = "/character/skills-update";

// A model of one kit, as the monster avatar recognises it.
engine::Prefab Model(const std::string& name, CharacterAnimatorType kind) {
    // Name and kind are captured by value because the provider calls the lambda long after the
    // arguments are gone.
    return [name, kind](engine::GameObject* parent) {
        auto* root = engine::GameObject::Create(name, parent);
        if (kind == CharacterAnimatorType::MonsterRig) root->AddComponent<engine::MonsterRig>();
        if (kind == CharacterAnimatorType::CharacterRig) root->AddComponent<engine::CharacterRig>();
        // This kind is marked by a flag on the root, while the animation sits on a child object.
        if (kind == CharacterAnimatorType::SkeletalMonster) {
            root->AddComponent<IsSkeletalMonsterFlag>();
            engine::GameObject::Create("skeleton", root)->AddComponent<engine::SkeletalAnimation>();
        }
        return root;
    };
}

// Shows the shell's toasts and loader, but its first hide of the loader fails.
class FailingLoaderFeedback final : public ShellFeedback {
public:
    // The base call comes first, so the loader really is hidden before the failure; a test can
    // then tell a failed claim from a stuck loader.
    void HideGlobalLoader() override {
        ShellFeedback::HideGlobalLoader();
        if (failed_) return;
        // Set before the throw, so that a later hide, such as one made while handling the failure,
        // goes through normally.
        failed_ = true;
        throw std::runtime_error("loader gone");
    }

private:
    bool failed_ = false;
};

// Adds three monsters, one for each kind of model, and a character whose level, skills and
// equipment the expected rewards depend on. Changing those values shifts the numbers in the claim
// tests.
class IdleBattleTimerTest : public WorldTest {
protected:
    IdleBattleTimerTest() {
        engine::GameObject::Create("AssetKeyMap")
            ->AddComponent<AssetKeyMap>(std::vector<AssetKeyEntry>{
                {"Troll", "Monsters/troll"}, {"Wolf", "Monsters/wolf"}, {"Bear", "Monsters/bear"}});
        // The kinds differ on purpose: scale, facing and attack animation are chosen by the
        // component found on the model.
        models.SetPrefab("Monsters/troll", Model("troll", CharacterAnimatorType::CharacterRig));
        models.SetPrefab("Monsters/wolf", Model("wolf", CharacterAnimatorType::MonsterRig));
        models.SetPrefab("Monsters/bear", Model("bear", CharacterAnimatorType::SkeletalMonster));
        for (const char* name : {"Troll", "Wolf", "Bear"}) AddMonster(name);
        // A level-12 Knight with a sword and a shield.
        character->exp = ExpOfLevel(12);
        character->currentHp = 150;
        character->skills.sword = 14;
        character->skills.shielding = 12;
        bag().weaponEqItem = Stack(items::kSword);
        bag().shieldEqItem = Stack(items::kShield);
    }

    void AddMonster(const std::string& name) {
        auto monster = std::make_shared<MonsterData>();
        monster->name = name;
        monster->hp = 300;
        monster->armor = 2;
        monsters->monsters.push_back(monster);
    }
    // Only `name` left in the level-5 band.
    void OnlyInBand(const std::string& name) {
        // Removes the other two of this fixture's monsters and leaves the rest of the list alone,
        // so the random choice has one outcome.
        std::erase_if(monsters->monsters, [&](const auto& m) {
            return (m->name == "Troll" || m->name == "Wolf" || m->name == "Bear") && m->name != name;
        });
        // At level 8 the show picks among the three monsters; at the fixture's level 12 it would
        // take the Troll whatever is left here.
        character->exp = ExpOfLevel(8);
    }

    // Sets the claim's reply, which holds until it is replaced. The server sends just the seconds
    // and the text for the timer; the rewards are worked out from the seconds on this side.
    void Pays(int seconds, const std::string& text = "1h 0m 0s") {
        server.SetReply(kClaimPath, 200,
                        R"({"success":true,"message":null,"data":{"rewardSeconds":)" + std::to_string(seconds) +
                            R"(,"humanReadableTimePassed":")" + text + R"("}})");
    }

    PopupIdleBattleTimer* Popup() const { return hub->popupIdleBattleTimer.get(); }
    // Opening the popup sends the claim by itself. Settling lets the reply arrive, so rewards are
    // already credited on return.
    void OpenPopup() {
        hub->ShowIdleBattleTimerPopup();
        Settle();
    }
    // The order matters to callers: 0 is the time, 1 experience, 2 gold, 3 fighting, 4 shielding,
    // and 5 to 8 the rates in that same order.
    std::vector<std::string> Labels() const {
        auto* p = Popup();
        std::vector<std::string> out;
        for (const auto* field :
             {&p->timerText, &p->expRewardText, &p->goldRewardText, &p->fightingSkillRewardText,
              &p->shieldingSkillRewardText, &p->expRewardPerSecondText, &p->goldRewardPerSecondText,
              &p->fightingSkillRewardPerSecondText, &p->shieldingSkillRewardPerSecondText})
            out.push_back((*field)->text());
        return out;
    }
    // Counts since the start of the test, so a test with several claims has to subtract an earlier
    // count.
    int Count(const std::string& path) { return static_cast<int>(BodiesOf(path).size()); }

    // A show of its own on the canvas, started.
    IdleBattleTimerManager* NewShow() {
        auto* show = IdleBattleTimerManagerPrefab(canvas);
        test.Step();
        return show;
    }
    // Every model asked for arrives; only the latest request of an avatar is kept.
    void Load() {
        models.CompleteAll();
        test.Step();
    }
    // The paths requested from the `from`-th request on.
    std::vector<std::string> PathsFrom(size_t from) {
        // The start is clamped to the list's size, so that an index past the end gives an empty
        // result instead of an invalid iterator.
        const auto all = Paths();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    static MonsterAvatar* Avatar(IdleBattleTimerManager* show) { return show->creaturesController->monsterAvatar.get(); }
    static engine::CharacterRig* Fighter(IdleBattleTimerManager* show) {
        return show->creaturesController->baseCharacterAvatar->characterRig.get();
    }
    static int ActiveCopies(const engine::Ref<ObjectPool>& pool) {
        return static_cast<int>(pool->GetActiveObjects().size());
    }

    // Both members exist before the constructor's body runs: the prefabs are registered on the
    // first, and the second already captures what the setup logs.
    engine::FakeAssetProvider models;
    engine::testing::LogCapture logs;
};

TEST_F(IdleBattleTimerTest, AClaimShowsAndCreditsItsRewardsAtOncePostingEachPartOnce) {
    Pays(3600);
    const int gold = bag().GetTotalGold();
    const int exp = character->exp;
    const PlayerSkills before = character->skills;
    // Read before the claim, because the claim changes the very skills and experience the rates
    // may rest on.
    const auto rates = IdleBattleTimerRewardsManager::GetRewardPerSecond();
    // Fractions of a hit are dropped, as the labels show whole points.
    const int fighting = static_cast<int>(rates.fightingHits * 3600.0f);
    const int shielding = static_cast<int>(rates.shieldingHits * 3600.0f);
    // Without a reward above zero, the checks below for a skill gain could not hold.
    ASSERT_GT(fighting, 0);
    ASSERT_GT(shielding, 0);
    OpenPopup();
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    // An hour is 3600 s: 0.3 x 3600 = 1080 experience. Gold shows 0.058 a second, but 0.058 x 3600
    // is just 208, so the 210 comes from the unrounded rate, not from the label.
    EXPECT_EQ(Labels(), (std::vector<std::string>{
                            "1h 0m 0s", "+1080", "+210g", "+" + std::to_string(fighting) + "p",
                            "+" + std::to_string(shielding) + "p", "+0.300 per second", "+0.058 per second",
                            fmt::format("+{:.3f} per second", rates.fightingHits),
                            fmt::format("+{:.3f} per second", rates.shieldingHits)}));
    EXPECT_EQ(bag().GetTotalGold(), gold + 210);
    // 1080 x 1.1 = 1188. The label shows the amount before the bonus.
    EXPECT_EQ(character->exp, exp + 1188) << "1080 through the experience rule (a tenth more)";
    EXPECT_FALSE(registry->levelUpPopup->activeSelf());
    // Hits can start over when a skill rises, so the level is weighed in: 14 with 95 hits counts
    // 1495 and 15 with none counts 1500, which still reads as a gain.
    EXPECT_GT(character->skills.swordHits + 100 * character->skills.sword, before.swordHits + 100 * before.sword);
    EXPECT_GT(character->skills.shieldingHits + 100 * character->skills.shielding,
              before.shieldingHits + 100 * before.shielding);
    // A Knight's fighting reward goes to the sword, so magic must stay put.
    EXPECT_EQ(character->skills.magicHits, before.magicHits);
    const auto toasts = ToastTexts();
    EXPECT_NE(std::find(toasts.begin(), toasts.end(), "+210 gold."), toasts.end());
    EXPECT_EQ(Count(kClaimPath), 1);
    EXPECT_EQ(Count(kInventoryPost), 1);
    EXPECT_EQ(Count(kBasePost), 1);
    EXPECT_EQ(Count(kSkillsPost), 1) << "both skills, one post";
    // The posted experience includes the bonus, so the post is built after crediting.
    EXPECT_EQ(BodiesOf(kBasePost)[0]["exp"], character->exp);
    // The claim's button closes the popup.
    Popup()->gameObject()->Find("HandleClaim")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST_F(IdleBattleTimerTest, AClaimThatReachesALevelOpensTheLevelUpPopup) {
    // Ten points below the next level, so a ten-minute reward crosses it, but not the one after.
    character->exp = ExpOfLevel(13) - 10;
    Pays(600);
    OpenPopup();
    EXPECT_EQ(character->GetCurrentLevel(), 13);
    EXPECT_TRUE(registry->levelUpPopup->activeSelf());
}

TEST_F(IdleBattleTimerTest, FightingRewardsGoToTheClassSkill) {
    struct Case {
        // The flags say which skills must change, and `skillsPosts` how many posts the claim may
        // send for them.
        CharacterProf prof;
        int weapon;  // 0: none
        bool magicTrained;
        bool swordTrained;
        bool shieldingTrained;
        int skillsPosts;
    };
    // A Druid's shielding share is too small to pay anything here: the magic reward alone
    // posts the skills.
    const Case cases[] = {
        {CharacterProf::Druid, items::kWand, true, false, false, 1},
        {CharacterProf::Knight, 0, false, false, true, 1},
        {CharacterProf::None, items::kSword, false, false, false, 0},
    };
    // A Knight without a weapon still trains shielding, while a character with no class trains
    // nothing even with a sword in hand, and then no skills post goes out.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prof));
        // The cases share a fixture and its request log, so posts are compared by difference.
        const int postsBefore = Count(kSkillsPost);
        character->prof = c.prof;
        bag().weaponEqItem = c.weapon ? Stack(c.weapon) : nullptr;
        const PlayerSkills before = character->skills;
        Pays(3600);
        OpenPopup();
        // Either the hits or the level may move, since a level gain can bring the hits back to
        // their old number.
        EXPECT_EQ(character->skills.magicHits != before.magicHits || character->skills.magic != before.magic,
                  c.magicTrained);
        EXPECT_EQ(character->skills.swordHits != before.swordHits || character->skills.sword != before.sword,
                  c.swordTrained);
        EXPECT_EQ(character->skills.shieldingHits != before.shieldingHits ||
                      character->skills.shielding != before.shielding,
                  c.shieldingTrained);
        EXPECT_EQ(Count(kSkillsPost) - postsBefore, c.skillsPosts);
        // Closes the popup so that the next case opens it afresh and claims again.
        Popup()->HandleClaim();
    }
}

TEST_F(IdleBattleTimerTest, ARefusedClaimClosesThePopupAndCreditsNothing) {
    // A refusal is an answer, not a failure: the popup closes, unlike in the test below where an
    // exception leaves it open.
    server.SetReply(kClaimPath, 409, R"({"success":false,"message":"Not now.","data":null})");
    const int gold = bag().GetTotalGold();
    const int exp = character->exp;
    const PlayerSkills skills = character->skills;
    const size_t requests = Requests().size();
    OpenPopup();
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_EQ(bag().GetTotalGold(), gold);
    EXPECT_EQ(character->exp, exp);
    EXPECT_EQ(character->skills, skills);
    // The claim itself is the sole request; nothing is saved when nothing was credited.
    EXPECT_EQ(PathsFrom(requests), std::vector<std::string>{kClaimPath});
}

TEST_F(IdleBattleTimerTest, AFailingClaimSaysSoAndKeepsThePopupWithItsEarlierTexts) {
    Pays(3600);
    OpenPopup();
    // Texts of a claim that worked, kept to prove that the failing one writes none of its own.
    const auto shown = Labels();
    const int gold = bag().GetTotalGold();
    const int exp = character->exp;
    FailingLoaderFeedback failing;
    // Installed just for the second claim. The real feedback must be put back before `failing`
    // goes out of scope, or the installed pointer would dangle.
    player_feedback::Install(&failing);
    // Twice the time under another text, so any label written before the failure would differ from
    // the earlier ones.
    Pays(7200, "2h 0m 0s");
    ForgetToasts();
    OpenPopup();
    player_feedback::Install(&feedback);
    EXPECT_EQ(Toasts().back(),
              (std::pair<std::string, engine::ToastType>{"Something went wrong...", engine::ToastType::Error}));
    // The loader is down despite the exception, so the player is not left behind it.
    EXPECT_FALSE(NotificationsController::Instance()->globalLoader->activeSelf());
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    EXPECT_EQ(Labels(), shown);
    EXPECT_EQ(bag().GetTotalGold(), gold);
    EXPECT_EQ(character->exp, exp);
    // Exactly one exception is logged, so the failure is neither swallowed on the way nor reported
    // twice.
    EXPECT_EQ(logs.Count(engine::LogType::Exception), 1) << "the failure reaches the popup's claim";
}

TEST_F(IdleBattleTimerTest, GoldPastTheCapacityIsStillCredited) {
    while (character->GetCap() > 0) ASSERT_TRUE(bag().AddToInventory(Stack(items::kStone, 10), true));
    // Taken once the loop above has used up the capacity. The loop asserts each stack is accepted;
    // a refused one ends the test instead of repeating forever.
    const int gold = bag().GetTotalGold();
    Pays(3600);
    OpenPopup();
    EXPECT_EQ(bag().GetTotalGold(), gold + 210) << "the server has spent the time: the gold must not be lost";
    EXPECT_EQ(Count(kInventoryPost), 1);
}

TEST_F(IdleBattleTimerTest, ANegativeTimeShowsNothingEarnedAndCreditsNothing) {
    // At 0.3 a second, -600 s would come to -180 experience; the amounts must stop at zero
    // instead.
    Pays(-600, "0s");
    const int gold = bag().GetTotalGold();
    const PlayerSkills skills = character->skills;
    const size_t requests = Requests().size();
    OpenPopup();
    const auto labels = Labels();
    // Just the time and the four amounts are compared; the rates behind them do not depend on the
    // time passed.
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
              (std::vector<std::string>{"0s", "+0", "+0g", "+0p", "+0p"}));
    EXPECT_EQ(bag().GetTotalGold(), gold);
    EXPECT_EQ(character->skills, skills);
    // Zero rewards must not cause empty saves: the claim is the sole request.
    EXPECT_EQ(PathsFrom(requests), std::vector<std::string>{kClaimPath});
}

TEST_F(IdleBattleTimerTest, TheMonsterComesFromTheLevelBandOrIsTheTroll) {
    struct Case {
        int level;
        std::vector<std::string> allowed;
    };
    // At level 8 the three fixture monsters are all candidates. At level 12 none of them is picked
    // from a band, and the Troll stands in.
    const Case cases[] = {{8, {"Troll", "Wolf", "Bear"}}, {12, {"Troll"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        character->exp = ExpOfLevel(c.level);
        auto* show = NewShow();
        ASSERT_NE(Avatar(show)->monsterData, nullptr);
        const std::string name = Avatar(show)->monsterData->name;
        // The choice is random, so membership is checked, not one fixed name.
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), name), c.allowed.end()) << name;
        ASSERT_NE(show->attackController->enemyBattleState, nullptr);
        // Avatar and attack state must hold the same monster, or the damage shown would belong to
        // another one than the model.
        EXPECT_EQ(show->attackController->enemyBattleState->name, name);
        EXPECT_EQ(show->attackController->playerBattleState->name, character->characterName);
        engine::Destroy(show->gameObject());
    }
}

TEST_F(IdleBattleTimerTest, EachKindOfModelGetsItsScaleFacingAndPlace) {
    struct Case {
        const char* monster;
        const char* key;
        engine::Vector3 scale;
        engine::Vector3 position;
    };
    // The Troll, on a character rig, is scaled evenly, raised by 50 and turned through the rig's
    // facing. The Bear has no such facing, so a negative x scale mirrors it. The Wolf keeps a
    // positive scale.
    const Case cases[] = {
        {"Troll", "Monsters/troll", {175, 175, 175}, {0, 50, 0}},
        {"Wolf", "Monsters/wolf", {70, 70, 1}, {0, 0, 0}},
        {"Bear", "Monsters/bear", {-70, 70, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monster);
        auto* show = NewShow();
        // The show's own monster aside, this one is loaded on purpose.
        show->creaturesController->SetInfo(monsters->GetMonsterByName(c.monster));
        Load();
        engine::GameObject* model = Avatar(show)->instantiatedGo.get();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->transform().localScale, c.scale);
        EXPECT_EQ(model->transform().localPosition, c.position);
        // Just the Troll's model carries a character rig; for the other two this check is skipped.
        if (auto* rig = model->GetComponent<engine::CharacterRig>()) {
            EXPECT_EQ(rig->facing(), engine::RigFacing::Left);
        }
        // Checked after loading, since the attack loop needs a model to animate.
        EXPECT_TRUE(show->creaturesController->attackCoroutine.IsRunning());
        EXPECT_EQ(Fighter(show)->facing(), engine::RigFacing::Right);
        engine::Destroy(show->gameObject());
        test.Step();
    }
}

TEST_F(IdleBattleTimerTest, TheFightersTakeTurnsEveryOneAndAHalfSeconds) {
    OnlyInBand("Wolf");
    auto* show = NewShow();
    Load();
    auto* wolf = Avatar(show)->monsterRig.get();
    ASSERT_NE(wolf, nullptr);
    auto* fighter = Fighter(show);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 1);
    EXPECT_EQ(ActiveCopies(show->hitLabelPool), 1);
    auto* label = show->hitLabelPool->GetActiveObjects()[0]->GetComponent<HitLabel>();
    EXPECT_FALSE(label->label->text().empty());
    // One blow spawns one effect, but which of the three depends on how the blow turns out, so
    // their sum is compared.
    EXPECT_EQ(ActiveCopies(show->baseHitPool) + ActiveCopies(show->poofPool) + ActiveCopies(show->missPool), 1);
    test.RunFor(1.4f);
    EXPECT_EQ(wolf->playCount(engine::MonsterRigAnimation::Attack), 0);
    EXPECT_EQ(ActiveCopies(show->hitLabelPool), 0) << "a label shows for a second";
    test.RunFor(0.2f);
    EXPECT_EQ(wolf->playCount(engine::MonsterRigAnimation::Attack), 1);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 1);
    test.RunFor(1.5f);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 2);
    EXPECT_EQ(ActiveCopies(show->hitLabelPool), 1);
    test.RunFor(1.5f);
    EXPECT_EQ(wolf->playCount(engine::MonsterRigAnimation::Attack), 2);
    // With a sword in hand the fighter slashes and never shoots.
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::BowShot), 0);
}

TEST_F(IdleBattleTimerTest, EachKindOfMonsterAttacksItsOwnWayAndABowShoots) {
    character->prof = CharacterProf::Archer;
    // No bow is equipped: an Archer with a spear already gets the shooting animation.
    bag().weaponEqItem = Stack(items::kSpear);
    struct Case {
        const char* monster;
        const char* key;
    };
    for (const Case& c : {Case{"Troll", "Monsters/troll"}, Case{"Bear", "Monsters/bear"}}) {
        SCOPED_TRACE(c.monster);
        auto* show = NewShow();
        show->creaturesController->SetInfo(monsters->GetMonsterByName(c.monster));
        Load();
        EXPECT_EQ(Fighter(show)->playCount(engine::CharacterRigAnimation::BowShot), 1);
        // Just past 1.5 s, when the monster's first turn is due.
        test.RunFor(1.6f);
        // The Troll attacks with its rig's slash. The Bear has no rig and plays a named animation
        // on track 0, which must not loop, or it would go on attacking between turns.
        if (auto* rig = Avatar(show)->instantiatedGo->GetComponent<engine::CharacterRig>()) {
            EXPECT_EQ(rig->playCount(engine::CharacterRigAnimation::Slash), 1);
        } else {
            auto* skeleton = Avatar(show)->skeletalAnimation.get();
            ASSERT_NE(skeleton, nullptr);
            ASSERT_NE(skeleton->Current(0), nullptr);
            EXPECT_EQ(skeleton->Current(0)->name, "Attack");
            EXPECT_FALSE(skeleton->Current(0)->loop);
        }
        engine::Destroy(show->gameObject());
        test.Step();
    }
}

TEST_F(IdleBattleTimerTest, AMinuteOfTheShowChangesNothing) {
    OnlyInBand("Wolf");
    // A known stack of arrows, so that ammunition spent by the show would be noticed.
    bag().ammoEqItem = Stack(items::kArrow, 20);
    const int exp = character->exp;
    const int hp = character->currentHp;
    const int mana = character->currentMana;
    const PlayerSkills skills = character->skills;
    const size_t requests = Requests().size();
    auto* show = NewShow();
    Load();
    test.RunFor(60);
    // The fighter strikes every 3 s, at 0, 3, up to 57, which makes at least 20 blows in the
    // minute. This proves the show was running while nothing changed.
    EXPECT_GE(Fighter(show)->playCount(engine::CharacterRigAnimation::Slash), 20);
    EXPECT_EQ(character->exp, exp);
    EXPECT_EQ(character->currentHp, hp);
    EXPECT_EQ(character->currentMana, mana);
    EXPECT_EQ(character->skills, skills);
    EXPECT_EQ(bag().ammoEqItem->qty, 20);
    // A simulated fight must not save anything either.
    EXPECT_TRUE(PathsFrom(requests).empty());
}

TEST_F(IdleBattleTimerTest, TheIdlePanelShowsTheFightAgainEachTimeItOpens) {
    OnlyInBand("Wolf");
    auto* panel = registry->idlePanel.get();
    // This show belongs to the panel and is found by object name, unlike the separate ones made by
    // NewShow.
    auto* show = panel->gameObject()->Find("idleBattleTimer")->GetComponent<IdleBattleTimerManager>();
    EXPECT_EQ(Avatar(show)->monsterData, nullptr) << "nothing starts before the panel is shown";
    panel->Open();
    test.Step();
    Load();
    auto* fighter = Fighter(show);
    // Long enough for the fighter's turns at 0 and 3 s, hence two slashes.
    test.RunFor(3.1f);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 2);
    panel->Close();
    // Six seconds would hold two more slashes, so an unchanged count shows that the loop stops
    // with the panel.
    test.RunFor(6);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 2);
    panel->Open();
    test.Step();
    // Reopening asks for the model again, so it has to be delivered a second time before the fight
    // resumes.
    Load();
    EXPECT_EQ(Avatar(show)->monsterData->name, "Wolf") << "the monster is chosen once";
    // The third slash comes at once: the fight restarts with the fighter's turn and does not
    // resume where it stopped.
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 3);
    test.RunFor(1.6f);
    EXPECT_EQ(fighter->playCount(engine::CharacterRigAnimation::Slash), 3);
    ASSERT_NE(Avatar(show)->monsterRig.get(), nullptr);
    // The Wolf also struck before the panel closed; a count of 1 belongs to the newly loaded
    // model.
    EXPECT_EQ(Avatar(show)->monsterRig->playCount(engine::MonsterRigAnimation::Attack), 1);
}

// The first tap is at 0 s and the popup is due at 0.8 + 0.2 = 1.0 s. The clock is read at 0.9 s,
// when it is still closed, and at 1.05 s, when it is open.
TEST_F(IdleBattleTimerTest, TheChestOpensOnceThenOpensTheClaimAndCloses) {
    Pays(3600);
    auto* panel = registry->idlePanel.get();
    panel->Open();
    test.Step();
    auto* chest = panel->gameObject()->Find("chestAnimation")->GetComponent<IdleBattleTimerChestAnimation>();
    auto* tap = panel->gameObject()->Find("OpenChest")->GetComponent<engine::Button>();
    ASSERT_TRUE(tap->Click());
    EXPECT_TRUE(chest->isOpened);
    EXPECT_FALSE(chest->closedSprite->activeSelf());
    EXPECT_TRUE(chest->openedSprite->activeSelf());
    test.RunFor(0.4f);
    // Tapped at 0.4 s while the chest is open, so it must be ignored. An accepted tap would bring
    // a second claim at about 1.4 s.
    tap->Click();
    test.RunFor(0.5f);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf()) << "0.8 s of shaking, then 0.2 s";
    test.RunFor(0.15f);
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    // The chest closes again as the popup opens, ready for another tap.
    EXPECT_FALSE(chest->isOpened);
    EXPECT_TRUE(chest->closedSprite->activeSelf());
    EXPECT_FALSE(chest->openedSprite->activeSelf());
    // Long enough for a second opening started by the second tap to have come through.
    test.RunFor(1.5f);
    Settle();
    EXPECT_EQ(Count(kClaimPath), 1) << "the second tap did nothing";
    EXPECT_EQ(Labels()[1], "+1080");
}

// Shakes begin at 4 and 8 s. The checks fall at 3.9 s (still), 4.1 s (moving), 4.4 s (still again)
// and 8.1 s (moving).
TEST_F(IdleBattleTimerTest, TheClosedChestShakesEveryFourSeconds) {
    auto* show = NewShow();
    auto* chest = show->chestAnimation->gameObject();
    const engine::Vector3 rest = chest->transform().localPosition;
    test.RunFor(3.9f);
    EXPECT_EQ(chest->transform().localPosition, rest);
    test.RunFor(0.2f);
    EXPECT_FALSE(chest->transform().localPosition == rest);
    test.RunFor(0.3f);
    // The chest must return to exactly its starting place, or repeated shakes would make it drift.
    EXPECT_EQ(chest->transform().localPosition, rest);
    test.RunFor(3.7f);
    EXPECT_FALSE(chest->transform().localPosition == rest) << "the next shake, four seconds after the first";
}

}  // namespace
