#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace engine {

// A sound, by name. An empty name is no clip (a clip the scene left unset).
struct AudioClip {
    std::string name;
    bool IsSet() const { return !name.empty(); }
};

// One sound that was played, as the headless engine records it.
struct PlayedSound {
    std::string clip;
    std::string source;  // the name of the object whose audio source played it
    double time = 0;     // engine time (unscaled) when it started
    float volume = 1;
};

// Plays clips once each; one-shots overlap rather than cut each other off.
class AudioSource : public Component {
public:
    float volume = 1;
    bool mute = false;

    // Silent for a missing clip, a muted source, or a source that is not active and enabled.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);
    void PlayOneShot(const std::optional<AudioClip>& clip, float volumeScale = 1) {
        if (clip) PlayOneShot(*clip, volumeScale);
    }
};

// The record of played sounds (the most recent ones; tests and the frontend read it).
class Audio {
public:
    static constexpr size_t kKept = 256;

    static const std::deque<PlayedSound>& Played();
    static void ClearPlayed();
    static void Record(PlayedSound sound);
};

}  // namespace engine
