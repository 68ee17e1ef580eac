/*
 * Keeps a list of images and texts with two colours each and recolours them all whenever the set
 * is chosen; adding a target does not colour it until then.
 */
#include "engine/ui/color_swapper.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void ColorSwapper::AddTarget(Image* image, Color a, Color b) { targets_.push_back({image, nullptr, a, b}); }

void ColorSwapper::AddTarget(Text* text, Color a, Color b) { targets_.push_back({nullptr, text, a, b}); }

void ColorSwapper::Swap() { SetSwapped(!swapped_); }

void ColorSwapper::SetSwapped(bool onSetB) {
    swapped_ = onSetB;
    ApplyColors();
}

void ColorSwapper::ApplyColors() {
    for (auto& t : targets_) {
        Color c = swapped_ ? t.b : t.a;
        // Each entry fills one of the two references.
        if (auto* image = t.image.get()) image->SetColor(c);
        if (auto* text = t.text.get()) text->SetColor(c);
    }
}

}  // namespace engine
