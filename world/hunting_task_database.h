#pragma once
#include "engine/core/component.h"
#include "engine/core/singleton.h"
#include "world/hunting_task_template.h"

#include <memory>
#include <vector>

namespace game {

// The hunting tasks on offer. Its templates are the editor content's.
class HuntingTaskDatabase : public engine::Component, public engine::FirstLivingInstanceWins<HuntingTaskDatabase> {
public:
    HuntingTaskDatabase();
    explicit HuntingTaskDatabase(std::vector<std::shared_ptr<const HuntingTaskTemplate>> tasks)
        : templates(std::move(tasks)) {}

    std::vector<std::shared_ptr<const HuntingTaskTemplate>> templates;

    // The first task with that id; null when none has it.
    std::shared_ptr<const HuntingTaskTemplate> GetById(int id) const;

protected:
    // The first database to wake is the instance and is kept across scene loads.
    void OnAwake() override;
};

}  // namespace game
