#pragma once
#include <memory>

#include "model/charges_item_action.h"

namespace game {

// Ties a charged item to what each of its charges does.
struct ChargesItemTemplate {
    int itemId = 0;
    std::shared_ptr<ChargesItemAction> action;
};

}  // namespace game
