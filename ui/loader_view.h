#pragma once
#include "engine/core/component.h"
#include "engine/core/task.h"

#include <boost/describe/enum.hpp>

#include <string>

namespace game {

enum class LoaderLabelType : int { Normal = 0, Positive = 1, Negative = 2 };
BOOST_DESCRIBE_ENUM(LoaderLabelType, Normal, Positive, Negative)

// The loader screen as the start-up object drives it. The loader scene's view implements it;
// the start-up object, which sits below the screens, knows the view only by this interface.
class LoaderView : public engine::Component {
public:
    virtual void SetSlider(int progress) = 0;
    virtual void SetLabel(std::string text, LoaderLabelType type) = 0;
    virtual void SetApiVersionText(int localApiVersion, int serverApiVersion) = 0;
    // What the view shows once the content is loaded.
    virtual engine::Task<> Init() = 0;
};

}  // namespace game
