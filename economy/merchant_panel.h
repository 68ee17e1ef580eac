#pragma once
#include "economy/dynamic_merchant_template.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/pagination.h"
#include "ui/ui_panel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct GameItem;
struct MerchantsTemplate;
class ObjectPool;
class PaginationWidget;

// One goods entry: the item and its price in gold.
using MerchantGoods = std::pair<std::shared_ptr<const GameItem>, int>;

// One merchant and its goods, cheapest first, ten rows a page. City merchants come from the
// editor content; the daily merchant is put together at run time.
class MerchantPanel : public UiPanel {
public:
    // Rows carrying an NpcItemWidget.
    engine::Ref<ObjectPool> objectPool;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> npcNameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<PaginationWidget> paginationWidget;
    engine::Ref<engine::GameObject> dailyMerchantRefreshButton;
    engine::Ref<engine::GameObject> onlySellerBadge;
    bool isDailyMerchant = false;
    // The editor merchant shown; none for a merchant made at run time.
    std::shared_ptr<const MerchantsTemplate> currentTemplate;

    static constexpr int ItemsPerPage = 10;
    static constexpr int RefreshTokens = 10;

    // An editor merchant: fills the panel and its goods, then opens it.
    virtual void SetInfo(std::shared_ptr<const MerchantsTemplate> merchantsTemplate);
    // A merchant made at run time; the daily merchant is the one named "Daily Merchant".
    virtual void SetInfo(const DynamicMerchantTemplate& merchant);
    // Name i with price i, cheapest first. Names the item database lacks are left out, and
    // lists of different lengths are paired up to the shorter; both with a warning.
    static std::vector<MerchantGoods> GetMerchantItems(const std::vector<std::string>& sellingItemNames,
                                                       const std::vector<int>& sellingItemsPrice);
    // Pages the goods, shows the first page, then opens the panel.
    void PrepareItemMerchant(std::vector<MerchantGoods> goods);
    // The daily merchant's refresh button: a new offer for 10 tokens.
    void HandleRefreshDailyMerchantItems();

    const std::vector<MerchantGoods>& Goods() const { return goods_; }

private:
    void DisplayPage();

    std::vector<MerchantGoods> goods_;
    std::unique_ptr<Pagination<MerchantGoods>> pagination_;
};

// Adds the panel's parts under its object, each named after its field: the row pool, the
// avatar and texts, the pager and the refresh button "dailyMerchantRefreshButton".
void BuildMerchantPanelParts(MerchantPanel* panel);

}  // namespace game
