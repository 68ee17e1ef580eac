#include "engine/audio/audio.h"

#include "engine/core/time.h"
#include "engine/input/frame_hook.h"

namespace engine {

namespace {
std::deque<PlayedSound>& PlayedLog() {
    static std::deque<PlayedSound> played;
    return played;
}

// What one engine's run played is not the next run's: the record empties with its engine.
FrameHook& EngineWatch() {
    static FrameHook hook(FramePhase::EndOfFrame, [] {}, [] { PlayedLog().clear(); });
    return hook;
}
}  // namespace

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!clip.IsSet() || mute || !isActiveAndEnabled()) return;
    Audio::Record({clip.name, gameObject()->name(), Time::unscaledTime(), volume * volumeScale});
}

const std::deque<PlayedSound>& Audio::Played() { return PlayedLog(); }

void Audio::ClearPlayed() { PlayedLog().clear(); }

void Audio::Record(PlayedSound sound) {
    EngineWatch().Ensure();
    auto& log = PlayedLog();
    log.push_back(std::move(sound));
    while (log.size() > kKept) log.pop_front();
}

}  // namespace engine
