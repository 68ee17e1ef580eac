/*
 * Keeps one shared entry per track number and moves each entry's clock forward on every update.
 * Callers get the entry back from SetAnimation and can put a completion callback on it, which
 * OnUpdate runs under Engine::Guard.
 */
#include "engine/rig/skeletal_animation.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

SkeletalAnimation::Entry SkeletalAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->name = name;
    entry->loop = loop;
    auto it = durations_.find(name);
    // The length is fixed here, so a later SetDuration does not affect an entry already playing.
    entry->duration = it != durations_.end() ? it->second : kDefaultDuration;
    tracks_[track] = entry;
    return entry;
}

SkeletalAnimation::Entry SkeletalAnimation::Current(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second;
}

std::string SkeletalAnimation::CurrentName(int track) const {
    auto e = Current(track);
    return e ? e->name : std::string{};
}

void SkeletalAnimation::ClearTrack(int track) { tracks_.erase(track); }

void SkeletalAnimation::OnUpdate() {
    float dt = Time::deltaTime() * timeScale;
    if (dt <= 0) return;
    // Callbacks may set new animations: walk a copy and skip entries replaced meanwhile.
    std::vector<std::pair<int, Entry>> playing(tracks_.begin(), tracks_.end());
    for (auto& [track, entry] : playing) {
        if (Current(track) != entry) continue;
        bool finishedBefore = !entry->loop && entry->time >= entry->duration;
        if (finishedBefore) continue;
        entry->time += dt;
        int completions = 0;
        if (entry->loop) {
            // Without this, a zero length would keep the loop below running forever.
            if (entry->duration <= 0) continue;
            // One long step can finish several loops: time 0.9 plus 0.3 at length 0.5 leaves 0.2
            // and two completions.
            while (entry->time >= entry->duration) {
                entry->time -= entry->duration;
                ++completions;
            }
        } else if (entry->time >= entry->duration) {
            entry->time = entry->duration;
            completions = 1;
        }
        // Rechecked before each call, since a callback may replace or clear its own track.
        for (int i = 0; i < completions && Current(track) == entry; ++i)
            if (entry->onComplete) Engine::Guard("an animation completion", entry->onComplete);
    }
}

}  // namespace engine
