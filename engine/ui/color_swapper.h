#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Image;
class Text;

// Alternates interface elements between two colour sets (an icon's on and off look). Each
// target has its colour in set A and in set B; the swapper starts on set A.
class ColorSwapper : public Component {
public:
    void AddTarget(Image* image, Color a, Color b);
    void AddTarget(Text* text, Color a, Color b);

    // Flips to the other set and colours every living target with it.
    void Swap();
    void SetSwapped(bool onSetB);
    bool isSwapped() const { return swapped_; }
    size_t targetCount() const { return targets_.size(); }

private:
    struct Target {
        Ref<Image> image;
        Ref<Text> text;
        Color a, b;
    };
    void ApplyColors();

    std::vector<Target> targets_;
    bool swapped_ = false;
};

}  // namespace engine
