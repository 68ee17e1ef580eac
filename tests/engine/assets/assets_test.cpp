/*
 * Checks asynchronous instantiation through Assets, first with a fake provider whose requests end
 * when the test says so, then with the prefab catalog. In both, the outcome arrives in a later
 * frame step and not during the call that asked for it.
 */
#include "engine/assets/asset_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/fake_asset_provider.h"
#include "engine/testing/test_engine.h"

namespace {

using engine::Assets;
using engine::GameObject;
using engine::InstantiateOperation;

TEST(FakeAssetProvider, TheTestChoosesOrderAndFailures) {
    engine::testing::TestEngine te;
    engine::FakeAssetProvider fake;
    auto* wrapper = GameObject::Create("wrapper");
    std::vector<std::string> completed;
    // Success and failure come through the same callback, so `completed` lists the finished
    // operations in the order of delivery.
    auto track = [&](const engine::InstantiateHandle& op) {
        op->OnCompleted([&](InstantiateOperation& o) {
            completed.push_back(o.key() + (o.Succeeded() ? ":ok" : ":failed"));
        });
    };
    auto troll = Assets::InstantiateAsync("Troll", wrapper);
    auto rat = Assets::InstantiateAsync("Rat", wrapper);
    auto wolf = Assets::InstantiateAsync("Wolf", wrapper);
    track(troll);
    track(rat);
    track(wolf);
    ASSERT_EQ(fake.requests().size(), 3u);
    te.Step();
    EXPECT_TRUE(completed.empty());  // nothing ends before the test says so

    // A request is named by its key or by its index in request order, where 0 is Troll. Wolf was
    // asked for last but ends first, and the callbacks follow that order.
    fake.Complete("Wolf");
    fake.Fail(0);
    EXPECT_TRUE(completed.empty());  // delivered in the next frame
    te.Step();
    EXPECT_EQ(completed, (std::vector<std::string>{"Wolf:ok", "Troll:failed"}));
    ASSERT_NE(wolf->Result(), nullptr);
    EXPECT_EQ(wolf->Result()->name(), "Wolf");
    EXPECT_EQ(wolf->Result()->parent(), wrapper);
    EXPECT_EQ(troll->Result(), nullptr);
    EXPECT_EQ(fake.pendingCount(), 1u);
    EXPECT_FALSE(rat->IsDone());

    engine::Destroy(wrapper);  // the parent goes before the last one completes
    te.Step();
    // Index 1 is still Rat after two others have ended, so indices do not shift. Its parent is
    // gone, so even a completion becomes a failure.
    fake.Complete(1);
    te.Step();
    EXPECT_EQ(completed.back(), "Rat:failed");

    bool late = false;
    rat->OnCompleted([&](InstantiateOperation&) { late = true; });  // already done: at once
    EXPECT_TRUE(late);
}

TEST(PrefabCatalog, CompletesInALaterFrameAndFailsUnknownKeys) {
    engine::testing::TestEngine te;
    auto& catalog = engine::PrefabCatalog::Instance();
    catalog.Register("Skeleton", [](GameObject* parent) {
        auto* root = GameObject::Create("Skeleton(Clone)", parent);
        GameObject::Create("body", root);
        return root;
    });
    auto ok = Assets::InstantiateAsync("Skeleton");
    auto missing = Assets::InstantiateAsync("Dragon");
    EXPECT_FALSE(ok->IsDone());
    te.Step();
    EXPECT_TRUE(ok->Succeeded());
    ASSERT_NE(ok->Result(), nullptr);
    EXPECT_NE(ok->Result()->Find("body"), nullptr);
    EXPECT_EQ(missing->status(), InstantiateOperation::Status::Failed);
    // The catalog is one shared instance, so "Skeleton" would otherwise stay registered after this
    // test.
    catalog.Clear();
}

}  // namespace
