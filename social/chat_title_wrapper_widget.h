#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "model/guild.h"

namespace game {

class GuildEmblemWidget;

// The title of one chat tab.
class ChatTitleWrapperWidget : public engine::Component {
public:
    // May be unset.
    engine::Ref<GuildEmblemWidget> guildEmblemWidget;
    engine::Ref<engine::Text> labelText;

    // Emblem and label; the object's own visibility is left as it is.
    void SetInfo(const std::string& label, Guild guild);
};

}  // namespace game
