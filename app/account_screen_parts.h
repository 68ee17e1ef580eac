#pragma once
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"

namespace game {

// Pieces the account and character screens are built from, in the shape the frontend lists:
// a button is an object carrying the button and its translated label.
engine::GameObject* MakeScreenButton(engine::GameObject* parent, const std::string& name, const std::string& label,
                                     std::function<void()> onClick);
engine::InputField* MakeScreenInput(engine::GameObject* parent, const std::string& name,
                                    const std::string& placeholder,
                                    engine::InputField::ContentType type = engine::InputField::ContentType::Standard);

// A scene's canvas with the screen built by `buildScreen` and, over it, the notifications and
// the popup hub every account screen reaches.
engine::GameObject* BuildScreenScene(const std::function<void(engine::GameObject* canvas)>& buildScreen);

}  // namespace game
