/*
 * Checks the record of played sounds: which one-shots enter it, and which entries go when it is
 * full. The record is shared by the tests, so each clears it before playing.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/test_engine.h"

namespace {

std::vector<std::string> PlayedClips() {
    std::vector<std::string> out;
    for (auto& p : engine::Audio::Played()) out.push_back(p.clip);
    return out;
}

TEST(AudioSource, OneShotsOverlapAndMissingClipsAreSilent) {
    engine::testing::TestEngine te;
    engine::Audio::ClearPlayed();
    auto* source = engine::GameObject::Create("uiSoundManager")->AddComponent<engine::AudioSource>();
    source->PlayOneShot(engine::AudioClip{"click"});
    source->PlayOneShot(engine::AudioClip{"click"});  // the second does not cut the first
    // An empty clip, an absent one, a muted source and an inactive object each leave no entry, so
    // three of the seven calls are recorded.
    source->PlayOneShot(engine::AudioClip{});
    source->PlayOneShot(std::optional<engine::AudioClip>{});
    source->mute = true;
    source->PlayOneShot(engine::AudioClip{"muted"});
    source->mute = false;
    source->gameObject()->SetActive(false);
    source->PlayOneShot(engine::AudioClip{"inactive"});
    source->gameObject()->SetActive(true);
    // Played once mute and inactivity are undone, which shows that neither has a lasting effect.
    source->PlayOneShot(engine::AudioClip{"error"}, 0.5f);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"click", "click", "error"}));
    EXPECT_EQ(engine::Audio::Played().back().source, "uiSoundManager");
    EXPECT_EQ(engine::Audio::Played().back().volume, 0.5f);
}

TEST(Audio, TheRecordKeepsTheMostRecentSounds) {
    engine::testing::TestEngine te;
    engine::Audio::ClearPlayed();
    // Ten more than fit: entries 0 to 9 fall off the front, so the oldest one left is "10".
    for (size_t i = 0; i < engine::Audio::kKept + 10; ++i) engine::Audio::Record({std::to_string(i), "s", 0, 1});
    ASSERT_EQ(engine::Audio::Played().size(), engine::Audio::kKept);
    EXPECT_EQ(engine::Audio::Played().front().clip, "10");
}

}  // namespace
