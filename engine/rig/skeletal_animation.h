#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {

// The skeletal-animation runtime: named animations played on numbered tracks (the game uses
// track 0), once or looped, advancing with the object's updates on scaled time.
class SkeletalAnimation : public Component {
public:
    static constexpr float kDefaultDuration = 1.0f;

    // What one track plays. `onComplete` runs at the end of a single play, and at the end of
    // every loop of a looped one.
    struct TrackEntry {
        std::string name;
        bool loop = false;
        float duration = kDefaultDuration;
        float time = 0;
        std::function<void()> onComplete;
    };
    using Entry = std::shared_ptr<TrackEntry>;

    // Replaces what `track` plays; the old entry gets no more callbacks.
    Entry SetAnimation(int track, const std::string& name, bool loop);
    // The entry `track` plays, or null; a finished single play stays current, at its end.
    Entry Current(int track = 0) const;
    // The name of what `track` plays; empty when nothing.
    std::string CurrentName(int track = 0) const;
    void ClearTrack(int track);

    // The length of an animation of the model (editor content); others last kDefaultDuration.
    void SetDuration(const std::string& name, float seconds) { durations_[name] = seconds; }
    float timeScale = 1;

protected:
    void OnUpdate() override;

private:
    std::map<int, Entry> tracks_;
    std::map<std::string, float> durations_;
};

}  // namespace engine
