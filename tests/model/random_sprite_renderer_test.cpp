/*
 * Builds decorations whose sprite is chosen at random when they start, then steps the engine and
 * looks at what their renderers show.
 */
#include "model/random_sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/testing/test_engine.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using engine::GameObject;

engine::SpriteRenderer* MakeDecoration(std::vector<std::string> sprites) {
    GameObject* object = engine::Instantiate([&](GameObject* parent) {
        auto* made = GameObject::Create("decoration", parent);
        auto* renderer = made->AddComponent<engine::SpriteRenderer>("placeholder");
        auto* random = made->AddComponent<RandomSpriteRenderer>();
        // Set while the object is being built, so the component has its renderer and list before
        // it starts in the first step.
        random->spriteRenderer = renderer;
        random->sprites = sprites;
        return made;
    });
    return object->GetComponent<engine::SpriteRenderer>();
}

TEST(RandomSpriteRendererTest, EachStartPicksOneOfTheSpritesUniformly) {
    engine::testing::TestEngine test;
    std::vector<engine::SpriteRenderer*> renderers;
    // With 60 independent uniform picks from three, the chance that some sprite is missing is
    // below one in ten billion, so no seed is set here.
    for (int i = 0; i < 60; ++i) renderers.push_back(MakeDecoration({"moss", "rock", "root"}));
    EXPECT_EQ(renderers[0]->sprite(), "placeholder");  // picked when it starts
    test.Step();
    std::set<std::string> seen;
    for (auto* renderer : renderers) seen.insert(renderer->sprite());
    // Equality also shows that no renderer kept the placeholder.
    EXPECT_EQ(seen, (std::set<std::string>{"moss", "rock", "root"}));
}

TEST(RandomSpriteRendererTest, NoSpritesLeaveTheRendererAsItIs) {
    engine::testing::TestEngine test;
    auto* renderer = MakeDecoration({});
    test.Step();
    EXPECT_EQ(renderer->sprite(), "placeholder");
}

}  // namespace
}  // namespace game
