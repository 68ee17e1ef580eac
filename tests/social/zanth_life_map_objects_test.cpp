// The heart that heals, the market stalls and the depth order of the map's objects.
#include "battle/hit_label.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "social/heart_of_zanth.h"
#include "social/zanth_life_map_object.h"
#include "social/zanth_life_player_store.h"
#include "tests/social/zanth_life_map_fixture.h"

namespace zanth_life_test {
namespace {

TEST(HeartOfZanthAmountsTest, AFifthOfTheMaximumHpAndATenthOfItAsManaWithTheirMinimums) {
    struct Case {
        int maxHp;
        int hp;
        int mana;
    };
    // Both shares are rounded down and then raised to at least 20 HP and 10 mana. For 109 that is
    // 21 and 10; for 99 the shares 19 and 9 become 20 and 10; for 151 they stay 30 and 15.
    for (const Case& c : {Case{50, 20, 10}, Case{400, 80, 40}, Case{160, 32, 16}, Case{99, 20, 10}, Case{104, 20, 10},
                          Case{109, 21, 10}, Case{151, 30, 15}}) {
        const auto amounts = game::HeartOfZanth::HealAmounts(c.maxHp);
        EXPECT_EQ(amounts.hp, c.hp) << c.maxHp;
        EXPECT_EQ(amounts.mana, c.mana) << c.maxHp;
    }
}

class HeartOfZanthTest : public ZanthLifeMapTest {
protected:
    game::HeartOfZanth* heart = nullptr;

    // The heart on (7, 4); the own avatar spawns on (5, 4), two units from it.
    void StartMapWithHeart() {
        BuildMap(5);
        // Added between building and the first step, so the heart starts in the same frame as the
        // map.
        heart = standing->AddComponent<game::HeartOfZanth>();
        te.Step();
    }
};

TEST_F(HeartOfZanthTest, NearTheHeartTheCharacterGainsEveryThreeSecondsUpToItsMaxima) {
    character->exp = 0;  // a level-1 knight: 160 HP, 55 mana at most
    ASSERT_EQ(character->GetMaxHp(), 160);
    ASSERT_EQ(character->GetMaxMana(), 55);
    StartMapWithHeart();
    ASSERT_EQ(At(Own()), engine::Vector3(5, 4, 0));
    // The first gain is due at 3 seconds: nothing has happened at 2.9, and the next run ends at
    // 3.1. The later runs of 3 seconds keep this margin of 0.1.
    te.RunFor(2.9f);
    EXPECT_EQ(character->currentHp, 100);
    te.RunFor(0.2f);
    // A maximum of 160 gives 32 HP and 16 mana a time: 100 becomes 132 and 10 becomes 26. The
    // avatar's battle state and health bar must follow the character.
    EXPECT_EQ(character->currentHp, 132);
    EXPECT_EQ(character->currentMana, 26);
    EXPECT_EQ(Own()->battleState->currentHp, 132);
    EXPECT_FLOAT_EQ(Own()->characterUiController->healthBar->current(), 132);
    EXPECT_FLOAT_EQ(Own()->characterUiController->healthBar->max(), 160);
    const game::HitLabel* label = Own()->characterUiController->ShownLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->label->text(), "+32");
    te.RunFor(3);
    // 132 + 32 would be 164, so the HP stop at 160, while the mana goes from 26 to 42.
    EXPECT_EQ(character->currentHp, 160);
    EXPECT_EQ(character->currentMana, 42);
    te.RunFor(3);
    // 42 + 16 would be 58, so the mana stops at its maximum of 55.
    EXPECT_EQ(character->currentMana, 55);
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(HeartOfZanthTest, ACharacterOf400HpGains80HpAnd40Mana) {
    character->prof = game::CharacterProf::Sorcerer;
    character->exp = 3100000;  // level 59
    // A precondition: the gains below, 10 + 80 HP and 10 + 40 mana, hold only for a maximum of
    // 400.
    ASSERT_EQ(character->GetMaxHp(), 400);
    character->currentHp = 10;
    StartMapWithHeart();
    te.RunFor(3.05f);
    EXPECT_EQ(character->currentHp, 90);
    EXPECT_EQ(character->currentMana, 50);
}

TEST_F(HeartOfZanthTest, AtExactlyFourUnitsOrWithoutTheAvatarNothingIsHealed) {
    StartMapWithHeart();
    // The heart is at x = 7, so x = 3 is exactly four units away and out of reach, while 3.01
    // below is 3.99 away and within it.
    Own()->characterMovement->TeleportTo(engine::Vector3(3, 4, 0));
    te.RunFor(3.05f);
    EXPECT_EQ(character->currentHp, 100);
    Own()->characterMovement->TeleportTo(engine::Vector3(3.01f, 4, 0));
    te.RunFor(3);
    EXPECT_EQ(character->currentHp, 132);
    // The character still exists without its avatar and has room to heal from 132 to 160, so an
    // unchanged value shows that the avatar is required.
    engine::Destroy(Own()->gameObject());
    te.RunFor(3);
    EXPECT_EQ(character->currentHp, 132);
}

class ZanthLifePlayerStoreTest : public ZanthLifeMapTest {
protected:
    void SetUp() override {
        ZanthLifeMapTest::SetUp();
        auto* object = engine::GameObject::Create("playerStore");
        store = object->AddComponent<game::ZanthLifePlayerStore>();
        // The label is linked by hand before the first call, since the store writes its state into
        // it.
        store->playerNameText = engine::GameObject::Create("playerNameText", object)->AddComponent<engine::Text>();
    }
    std::string Label() const { return store->playerNameText->text(); }
    game::ZanthLifePlayerStore* store = nullptr;
};

TEST_F(ZanthLifePlayerStoreTest, TheLabelShowsTheOwnerEmptyOrLoading) {
    store->SetInfo(std::nullopt);
    EXPECT_EQ(Label(), "Empty");
    EXPECT_TRUE(store->IsEmptyStore());
    store->SetAsLoading();
    EXPECT_EQ(Label(), "Loading...");
    EXPECT_TRUE(store->isLoading);
    game::PlayerStoreEntity entity;
    entity.playerName = "Brenna";
    // Setting the info also ends the loading state, whether or not there is an owner.
    store->SetInfo(entity);
    EXPECT_EQ(Label(), "Brenna");
    EXPECT_FALSE(store->isLoading);
    EXPECT_FALSE(store->IsEmptyStore());
    store->SetKey(3);
    EXPECT_EQ(store->storeKey, 3);
}

TEST_F(ZanthLifePlayerStoreTest, ATapWarnsWhileLoadingAndBelowLevel15) {
    struct Case {
        const char* name;
        int exp;
        bool loading;
        std::vector<std::pair<std::string, game::NotificationType>> toasts;
    };
    // 37800 experience is level 15.
    const Case cases[] = {
        {"loading", 37800, true, {{"Loading...", game::NotificationType::Warning}}},
        {"level 14", 37799, false, {{"Player stores are available from level 15.", game::NotificationType::Warning}}},
        {"level 15", 37800, false, {}},
    };
    for (const Case& c : cases) {
        character->exp = c.exp;
        // The store is shared by the rows, so this clears the loading state that an earlier row
        // left behind.
        store->SetInfo(std::nullopt);
        if (c.loading) store->SetAsLoading();
        feedback.toasts.clear();
        store->HandleAction();
        EXPECT_EQ(feedback.toasts, c.toasts) << c.name;
    }
    // Confirms that 37799 is the last value of level 14, so the rows above really test both sides
    // of the limit.
    character->exp = 37799;
    EXPECT_EQ(character->GetCurrentLevel(), 14);
}

TEST(ZanthLifeMapObjectTest, TheSortingOrderIsMinusTheWholePartOfY) {
    engine::testing::TestEngine te;
    struct Case {
        float y;
        int order;
    };
    // The fraction is cut off toward zero, not rounded down: -2.5 becomes -2 and so gives 2, where
    // rounding down would give 3.
    for (const Case& c : {Case{3.7f, -3}, Case{-2.5f, 2}, Case{0.4f, 0}, Case{12, -12}}) {
        auto* object = engine::GameObject::Create("mapObject");
        object->transform().SetPosition(engine::Vector3(1, c.y, 0));
        auto* depth = object->AddComponent<game::ZanthLifeMapObject>();
        // The group is linked before the step, because the order is read from it right after that
        // step.
        depth->sg = object->AddComponent<engine::SortingGroup>();
        te.Step();
        EXPECT_EQ(depth->sg->sortingOrder(), c.order) << c.y;
    }
}

}  // namespace
}  // namespace zanth_life_test
