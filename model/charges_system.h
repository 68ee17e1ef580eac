#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "model/charges_item_template.h"

namespace game {

class PlayerItem;

// Uses up the charges of worn items. Held by the start-up object; the main interface starts it,
// and once started it runs for the rest of the app run.
class ChargesSystem : public engine::Component {
public:
    static constexpr float kTickSeconds = 3.f;
    // Charges used before the inventory is posted without any stack running out.
    static constexpr int kChargesPerPost = 30;

    std::vector<ChargesItemTemplate> _templates;
    // Charges used since the inventory was last posted.
    int playerSaveCounter = 0;

    // Starts the ticker; later calls leave it running as it is.
    void Initialize();
    bool IsRunning() const { return running_; }

    // One tick over the worn stacks.
    void RemoveChargesFromEqItem();
    // The worn stacks that use charges, helmet first and shield last.
    std::vector<std::shared_ptr<PlayerItem>> GetEqItemsWithCharges() const;
    static void FulfillEqItemList(std::vector<std::shared_ptr<PlayerItem>>& list, const std::shared_ptr<PlayerItem>& item);
    // The first matching template's action; an item without template always uses its charge.
    bool RunChargesAction(int itemId);

private:
    engine::Routine Run();

    bool running_ = false;
    engine::RoutineHandle routine_;
};

}  // namespace game
