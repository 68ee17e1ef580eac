#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "model/character_class_template.h"

#include <memory>
#include <vector>

namespace game {

// The classes character creation walks through, in order. Its templates are the editor content's.
class CharacterClassDatabase : public engine::Component,
                               public engine::FirstLivingInstanceWins<CharacterClassDatabase> {
public:
    CharacterClassDatabase();
    explicit CharacterClassDatabase(std::vector<std::shared_ptr<const CharacterClassTemplate>> templates)
        : characterClassTemplates(std::move(templates)) {}

    std::vector<std::shared_ptr<const CharacterClassTemplate>> characterClassTemplates;

protected:
    // The first database to wake is the instance and is kept across scene loads; a later one
    // stays out of it.
    void OnAwake() override;
};

}  // namespace game
