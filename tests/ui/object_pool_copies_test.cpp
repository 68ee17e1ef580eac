/*
 * Exercises ObjectPool on a bare test engine, with a template that counts how often it is called.
 * Copies move between an idle queue (`pool`) and the active list, while `instantiedObjects` keeps
 * track of every copy made. The tests follow that movement: filling once, growing when the queue
 * is dry, requeueing, and dropping copies that were destroyed from outside.
 */
#include "ui/object_pool.h"

#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::GameObject;

class ObjectPoolTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the engine already exists when the first
    // object is created. The step alone makes no copies; they come from Initialize or GetObject.
    ObjectPoolTest() {
        pool = GameObject::Create("hitLabelPool")->AddComponent<ObjectPool>();
        pool->templateObject = [this](GameObject* parent) {
            ++made;
            return GameObject::Create("hitLabel", parent);
        };
        test.Step();
    }

    // Counts from the objects' own active flags rather than the pool's active list, so the two can
    // be checked against each other. Destroyed copies read as null and add nothing.
    size_t ActiveCopies() const {
        size_t count = 0;
        for (const auto& copy : pool->instantiedObjects) count += copy && copy->activeSelf();
        return count;
    }

    engine::testing::TestEngine test;
    ObjectPool* pool = nullptr;
    int made = 0;
};

TEST_F(ObjectPoolTest, InitializeMakesIdleChildCopiesOnce) {
    pool->Initialize();
    pool->Initialize();
    EXPECT_EQ(made, 10);
    EXPECT_EQ(pool->pool.size(), 10u);
    EXPECT_EQ(pool->gameObject()->childCount(), 10u);
    EXPECT_EQ(ActiveCopies(), 0u);
    EXPECT_TRUE(pool->GetActiveObjects().empty());
}

TEST_F(ObjectPoolTest, GrowsByOneCopyPerRequestOnceDryAndReturnAllRequeuesEveryCopy) {
    pool->Initialize();
    std::vector<GameObject*> handedOut;
    // Ten requests empty the queue and the last two each make one copy, so `made` ends at 12.
    for (int i = 0; i < 12; ++i) handedOut.push_back(pool->GetObject());
    EXPECT_EQ(made, 12);
    EXPECT_EQ(pool->instantiedObjects.size(), 12u);
    EXPECT_EQ(pool->gameObject()->childCount(), 12u);
    EXPECT_EQ(pool->GetActiveObjects().size(), 12u);
    EXPECT_EQ(ActiveCopies(), 12u);
    EXPECT_TRUE(pool->pool.empty());

    pool->ReturnAllObjects();
    EXPECT_EQ(ActiveCopies(), 0u);
    EXPECT_EQ(pool->pool.size(), 12u);
    EXPECT_TRUE(pool->GetActiveObjects().empty());
    // Queued in the order made, the on-demand copies last.
    EXPECT_EQ(pool->pool.front().get(), handedOut.front());
    EXPECT_EQ(pool->pool.back().get(), handedOut.back());
    EXPECT_EQ(pool->GetObject(), handedOut.front());
    EXPECT_EQ(made, 12);
}

TEST_F(ObjectPoolTest, ReturnedCopiesQueueInReturnOrder) {
    GameObject* a = pool->GetObject();  // without Initialize: made on demand
    GameObject* b = pool->GetObject();
    EXPECT_EQ(made, 2);
    // The queue is first in, first out: b goes back before a, so b comes out first even though a
    // was made first.
    pool->ReturnObject(b);
    pool->ReturnObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(pool->GetActiveObjects().empty());
    EXPECT_EQ(pool->GetObject(), b);
    EXPECT_EQ(pool->GetObject(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(made, 2);
}

TEST_F(ObjectPoolTest, ACopyDestroyedMeanwhileGivesNoneAndLeavesThePool) {
    pool->initialSize = 2;
    pool->Initialize();
    GameObject* doomed = pool->pool.front().get();
    engine::Destroy(doomed);
    test.Step();
    // A request that meets a destroyed copy uses it up and returns null instead of trying the next
    // one. Callers must therefore expect null even while a live copy is waiting; the next request
    // gets that one.
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_EQ(pool->pool.size(), 1u);
    EXPECT_NE(pool->GetObject(), nullptr);

    pool->ReturnAllObjects();
    EXPECT_EQ(pool->pool.size(), 1u);  // the destroyed copy is gone for good
}

}  // namespace
}  // namespace game
