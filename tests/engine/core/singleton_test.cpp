#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/singleton.h"
#include "engine/testing/test_engine.h"

namespace {

using engine::GameObject;

struct First : engine::Component, engine::FirstInstanceWins<First> {
    bool claimed = false;
    void OnAwake() override { claimed = ClaimInstance(this); }
};
struct Living : engine::Component, engine::FirstLivingInstanceWins<Living> {
    void OnAwake() override { ClaimInstance(this); }
    void OnStart() override { ClaimInstance(this); }
};
struct Newest : engine::Component, engine::NewestInstanceWins<Newest> {
    void OnAwake() override { ClaimInstance(this); }
};

// Each pattern across a scene load: the first scene makes one copy, the second another.
template <class T>
struct Outcome {
    bool secondIsInstance;
    bool firstObjectAlive;
};

template <class T>
Outcome<T> RunAcrossLoad(bool keepFirst) {
    engine::testing::TestEngine test;
    engine::Ref<GameObject> firstObject;
    test.engine().RegisterScene("A", [&] {
        auto* o = GameObject::Create("a");
        o->AddComponent<T>();
        if (keepFirst) engine::DontDestroyOnLoad(o);
        firstObject = o;
    });
    engine::Ref<T> second;
    test.engine().RegisterScene("B", [&] { second = GameObject::Create("b")->AddComponent<T>(); });
    test.engine().LoadScene("A");
    test.Step();
    test.engine().LoadScene("B");
    test.Step();
    test.Step();
    return {second && T::Instance() == second.get(), static_cast<bool>(firstObject)};
}

TEST(SingletonTest, PatternsAcrossSceneLoads) {
    // Kept first instance: a later copy destroys its own object.
    auto first = RunAcrossLoad<First>(true);
    EXPECT_FALSE(first.secondIsInstance);
    EXPECT_TRUE(first.firstObjectAlive);

    // First living: the first dies with its scene, the next scene's copy takes over.
    auto living = RunAcrossLoad<Living>(false);
    EXPECT_TRUE(living.secondIsInstance);
    EXPECT_FALSE(living.firstObjectAlive);

    // Newest wins even while the first is alive.
    auto newest = RunAcrossLoad<Newest>(true);
    EXPECT_TRUE(newest.secondIsInstance);
    EXPECT_TRUE(newest.firstObjectAlive);
}

TEST(SingletonTest, DuplicateDestroysItsOwnObjectAndInstanceIsNullWhenAbsent) {
    engine::testing::TestEngine test;
    EXPECT_EQ(First::Instance(), nullptr);
    auto* a = GameObject::Create("a")->AddComponent<First>();
    auto* b = GameObject::Create("b")->AddComponent<First>();
    engine::Ref<GameObject> bObject(b->gameObject());
    EXPECT_TRUE(a->claimed);
    EXPECT_FALSE(b->claimed);
    test.Step();
    EXPECT_FALSE(bObject);
    EXPECT_EQ(First::Instance(), a);
}

}  // namespace
