/*
 * Checks the three ways in which SelfDestroy ends a showing: destroying the object, deactivating
 * it and moving it under another parent, or giving it back to an ObjectPool. The timer starts with
 * each showing and lasts `delay` seconds. The tests run the engine to just before and just after
 * that moment, and also hide the object early, restart the timer or leave out the pool.
 */
#include "ui/object_pool.h"
#include "ui/self_destroy.h"

#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

class SelfDestroyTest : public ::testing::Test {
protected:
    // Built as a prefab, so the settings are in place when the object is first shown.
    SelfDestroy* MakeShown(int delay, bool deActive, bool returnToPool) {
        GameObject* object = engine::Instantiate([&](GameObject* parent) {
            auto* made = GameObject::Create("toast", parent);
            auto* self = made->AddComponent<SelfDestroy>();
            self->delay = delay;
            self->deActive = deActive;
            self->returnToObjectPool = returnToPool;
            return made;
        });
        // Kept as a Ref, which turns false once the object is destroyed, so the tests can ask
        // whether it is still there.
        shown = object;
        test.Step();
        return object->GetComponent<SelfDestroy>();
    }

    engine::testing::TestEngine test;
    engine::Ref<GameObject> shown;
};

TEST_F(SelfDestroyTest, WithoutFlagsTheObjectIsDestroyedAfterTheDelay) {
    MakeShown(2, false, false);
    test.RunFor(1.9f);
    EXPECT_TRUE(shown);
    test.RunFor(0.2f);
    EXPECT_FALSE(shown);
}

TEST_F(SelfDestroyTest, WithoutFlagsHidingEarlierDestroysAtOnce) {
    MakeShown(5, false, false);
    shown->SetActive(false);
    test.Step();
    EXPECT_FALSE(shown);
}

TEST_F(SelfDestroyTest, DeactivatingModeHidesAndMovesUnderTheGivenParent) {
    auto* shelf = GameObject::Create("shelf");
    SelfDestroy* self = MakeShown(1, true, false);
    // Set after the object is already shown, which is soon enough because the parent is needed
    // only when it hides.
    self->onDisableSetToThisParent = shelf;
    test.RunFor(1.1f);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(shown->parent(), shelf);
    EXPECT_FALSE(self->IsTimerPending());

    // Each showing hides `delay` seconds later, and only once.
    shown->SetActive(true);
    test.RunFor(0.5f);
    // Half the delay has passed by now. If the old timer survived, the object would hide 0.5
    // seconds into the 0.9 below; it must stay up until a full second after this restart, and two
    // starts must leave just one timer.
    self->Reset();
    self->Start();
    self->Start();
    test.RunFor(0.9f);
    EXPECT_TRUE(shown->activeSelf());
    test.RunFor(0.2f);
    EXPECT_FALSE(shown->activeSelf());
}

TEST_F(SelfDestroyTest, PoolModeGivesTheObjectBackOnceAndDoesNothingWithoutItsPool) {
    auto* pool = GameObject::Create("pool")->AddComponent<ObjectPool>();
    pool->templateObject = [](GameObject* parent) {
        auto* copy = GameObject::Create("row", parent);
        auto* self = copy->AddComponent<SelfDestroy>();
        self->returnToObjectPool = true;
        return copy;
    };
    test.Step();
    GameObject* row = pool->GetObject();
    // The pool is assigned after the row is handed out but before its timer ends, which is when it
    // is needed.
    row->GetComponent<SelfDestroy>()->objectPoolToReturn = pool;
    row->GetComponent<SelfDestroy>()->Start();  // a second start replaces the pending timer
    test.RunFor(1.1f);
    EXPECT_FALSE(row->activeSelf());
    EXPECT_EQ(pool->pool.size(), 1u);
    EXPECT_TRUE(pool->GetActiveObjects().empty());

    // Set to return to a pool but given none: when the time is up it is neither hidden nor
    // destroyed, and calling CallHide directly changes nothing either.
    SelfDestroy* orphan = MakeShown(1, false, true);
    test.RunFor(1.1f);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->activeSelf());
    orphan->CallHide();
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
}  // namespace game
