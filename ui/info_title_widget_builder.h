#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace game {

class PlayerItem;

// The settings of an information tile, set by chained calls. The tile is its own builder, so
// settings stay on the tile between builds: a reused tile keeps every value not set again.
class InfoTitleWidgetBuilder : public engine::Component {
public:
    std::string title;
    std::string subtitle;
    std::string textLabel;
    // (current, max), or none.
    std::optional<std::pair<int, int>> sliderProgress;
    std::string background;
    std::string icon1;
    std::string icon2;
    int fromLevel = 0;
    float opacity = 1;
    bool isCompleted = false;
    bool isOpenButton = false;
    bool isClaimButton = false;
    std::vector<std::shared_ptr<PlayerItem>> itemsWrapperList;
    std::function<void()> onOpen;
    std::function<void()> onClaim;

    InfoTitleWidgetBuilder& SetFromLevel(int lvl);
    // Shown as given.
    InfoTitleWidgetBuilder& SetTitle(const std::string& text);
    // Translated here.
    InfoTitleWidgetBuilder& SetSubTitle(const std::string& text);
    InfoTitleWidgetBuilder& SetBackground(const std::string& sprite);
    InfoTitleWidgetBuilder& SetIcon1(const std::string& sprite);
    InfoTitleWidgetBuilder& SetIcon2(const std::string& sprite);
    // Shown as given.
    InfoTitleWidgetBuilder& SetTextInfo(const std::string& text);
    InfoTitleWidgetBuilder& SetProgressBar(int current, int max);
    InfoTitleWidgetBuilder& SetOpacity(float value);
    InfoTitleWidgetBuilder& SetIsCompleted(bool value);
    InfoTitleWidgetBuilder& ShowOpenButton(std::function<void()> cb);
    InfoTitleWidgetBuilder& ShowClaimButton(std::function<void()> cb);
    InfoTitleWidgetBuilder& HideOpenButton();
    InfoTitleWidgetBuilder& HideClaimButton();
    InfoTitleWidgetBuilder& SetItemsWrapper(std::vector<std::shared_ptr<PlayerItem>> items);
};

}  // namespace game
