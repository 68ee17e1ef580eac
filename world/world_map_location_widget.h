#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <string>

namespace game {

struct SwipeWorldLocationTemplate;

// One location badge of the world map.
class WorldMapLocationWidget : public engine::Component {
public:
    static constexpr const char* LevelTooLowText = "Your level is too low. Required {0} level to access this location.";

    engine::Ref<engine::Text> locationText;
    engine::Ref<engine::GameObject> padlock;
    engine::Ref<engine::GameObject> activeFog;
    engine::Ref<engine::GameObject> activeArrow;
    engine::Ref<engine::Image> badgeBg;
    engine::Color badgeBgColorInActive{0.3f, 0.3f, 0.3f, 1};
    engine::Color badgeBgColorActive{1, 0.92156863f, 0.015686275f, 1};
    engine::Color badgeTextColorInActive = engine::Color::White();
    engine::Color badgeTextColorActive{0, 0, 0, 1};
    int currentIndex = 0;
    bool isLocked = false;
    std::shared_ptr<const SwipeWorldLocationTemplate> currentTemplate;

    void SetInfo(std::shared_ptr<const SwipeWorldLocationTemplate> swipeWorldLocationTemplate, int index);
    // An open location is travelled to; a locked one says why.
    void OnTap();
};

// A hidden badge `name` with its marks; the badge object is its button.
WorldMapLocationWidget* WorldMapLocationWidgetPrefab(engine::GameObject* parent, const std::string& name);

}  // namespace game
