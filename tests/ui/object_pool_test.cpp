/*
 * Runs ObjectPool and SelfDestroy inside the shell fixture, both alone and working together. The
 * pool tests cover growth, requeueing and copies destroyed while idle. The last test puts a
 * SelfDestroy on pooled and on plain objects, and checks that the first kind returns to its pool
 * while the second is destroyed.
 */
#include <gtest/gtest.h>

#include "tests/support/shell_fixture.h"
#include "ui/object_pool.h"
#include "ui/self_destroy.h"

namespace {

using shell_test::ShellTest;

// The size and template are set before Initialize, which uses both. A size of 0 gives a pool that
// makes its first copy on the first GetObject.
game::ObjectPool* NewPool(int initialSize) {
    auto* pool = engine::GameObject::Create("pool")->AddComponent<game::ObjectPool>();
    pool->initialSize = initialSize;
    pool->templateObject = [](engine::GameObject* parent) { return engine::GameObject::Create("row", parent); };
    pool->Initialize();
    return pool;
}

TEST_F(ShellTest, APoolGrowsOnDemandAndReturnAllQueuesEveryCopyAgain) {
    auto* pool = NewPool(10);
    pool->Initialize();  // once only
    EXPECT_EQ(pool->pool.size(), 10u);
    for (auto& copy : pool->pool) EXPECT_FALSE(copy->activeSelf());
    for (int i = 0; i < 12; ++i) ASSERT_NE(pool->GetObject(), nullptr);
    EXPECT_EQ(pool->instantiedObjects.size(), 12u);
    EXPECT_EQ(pool->GetActiveObjects().size(), 12u);
    EXPECT_TRUE(pool->pool.empty());

    pool->ReturnAllObjects();
    EXPECT_EQ(pool->pool.size(), 12u);
    EXPECT_TRUE(pool->GetActiveObjects().empty());
    for (auto& copy : pool->instantiedObjects) EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(pool->pool.front().get(), pool->instantiedObjects.front().get());
}

TEST_F(ShellTest, APoolHandsOutNothingForACopyDestroyedMeanwhile) {
    auto* pool = NewPool(1);
    engine::Destroy(pool->pool.front().get());
    // No step runs after Destroy, so the copy already counts as gone within the same frame. The
    // request still takes its entry off the queue, which leaves the pool empty.
    EXPECT_EQ(pool->GetObject(), nullptr);
    EXPECT_TRUE(pool->pool.empty());
    te.Step();
    EXPECT_NE(pool->GetObject(), nullptr);  // a new copy
}

TEST_F(ShellTest, SelfDestroyHidesItsObjectTheWaySetOnIt) {
    auto* pool = NewPool(0);
    // The template can be swapped here because a pool of size 0 has made no copies yet. Each row
    // made from now on knows which pool to return to.
    pool->templateObject = [pool](engine::GameObject* parent) {
        auto* row = engine::GameObject::Create("row", parent);
        auto* hide = row->AddComponent<game::SelfDestroy>();
        hide->delay = 2;
        hide->returnToObjectPool = true;
        hide->objectPoolToReturn = pool;
        return row;
    };
    auto* pooled = pool->GetObject();
    auto* plain = engine::GameObject::Create("label");
    plain->AddComponent<game::SelfDestroy>()->delay = 2;
    auto* early = engine::GameObject::Create("early");
    early->AddComponent<game::SelfDestroy>()->delay = 2;
    engine::Ref<engine::GameObject> plainRef(plain), earlyRef(early);

    te.RunFor(0.5f);
    early->SetActive(false);  // disabled before its time: destroyed at once
    te.Step();
    EXPECT_FALSE(earlyRef);
    // More than two seconds have now passed since both remaining objects appeared: the plain one
    // is destroyed, the pooled one only hidden.
    te.RunFor(1.6f);
    EXPECT_FALSE(plainRef);
    EXPECT_FALSE(pooled->activeSelf());
    // Going back to the pool also deactivates the row, and that must not queue it a second time; a
    // double entry would hand one object to two users.
    ASSERT_EQ(pool->pool.size(), 1u);  // given back once
    EXPECT_TRUE(pool->GetActiveObjects().empty());

    // Shown again, it hides two seconds after this showing, not the first.
    EXPECT_EQ(pool->GetObject(), pooled);
    // 1.5 seconds into the second showing the row must still be up; the 0.6 after it brings the
    // total to 2.1, past the delay of 2.
    te.RunFor(1.5f);
    EXPECT_TRUE(pooled->activeSelf());
    te.RunFor(0.6f);
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(pool->pool.size(), 1u);
}

}  // namespace
