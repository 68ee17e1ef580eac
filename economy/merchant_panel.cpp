/*
 * Shows one merchant's goods as pages of pooled rows. Both SetInfo overloads fill the header, set
 * the state the rows depend on, and send their name and price lists through GetMerchantItems to
 * PrepareItemMerchant, which builds the pager and opens the panel. The pager works on a pointer to
 * the panel's own goods list, so the two are replaced together. Each page change leads to
 * DisplayPage, which takes back the rows in use and fills them again.
 */
#include "economy/merchant_panel.h"

#include "economy/daily_merchant_manager.h"
#include "economy/merchants_template.h"
#include "economy/npc_item_widget.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "model/item_database.h"
#include "model/player_character.h"
#include "ui/object_pool.h"
#include "ui/pagination_widget.h"
#include "ui/popup_controller.h"
#include "ui/translation_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {

constexpr const char* kDailyMerchantName = "Daily Merchant";

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.get()) o->SetActive(shown);
}

}  // namespace

// A null template is accepted: the avatar, name and description are emptied and the panel opens
// without goods.
void MerchantPanel::SetInfo(std::shared_ptr<const MerchantsTemplate> merchantsTemplate) {
    currentTemplate = std::move(merchantsTemplate);
    isDailyMerchant = false;
    // The pool has to be ready before PrepareItemMerchant, whose first DisplayPage already takes
    // rows from it.
    if (auto* pool = objectPool.get()) pool->Initialize();
    const MerchantsTemplate* t = currentTemplate.get();
    if (auto* image = avatar.get()) image->SetSprite(t ? t->avatar : std::string());
    if (auto* text = npcNameText.get()) text->SetText(t ? t->npcName : std::string());
    if (auto* text = descText.get()) text->SetText(t ? TranslationManager::Translate(t->npcDesc) : std::string());
    SetShown(onlySellerBadge, t != nullptr && t->onlySeller);
    // Hidden explicitly, because the same panel may have shown the daily merchant just before.
    SetShown(dailyMerchantRefreshButton, false);
    PrepareItemMerchant(t ? GetMerchantItems(t->sellingItemNames, t->sellingItemsPrice) : std::vector<MerchantGoods>{});
}

void MerchantPanel::SetInfo(const DynamicMerchantTemplate& merchant) {
    // A template left over from a city merchant would pass its onlySeller flag on to these rows in
    // DisplayPage.
    currentTemplate = nullptr;
    // The name is compared exactly as delivered, untranslated; a different spelling would lose
    // both the refresh button and the daily flag on the rows.
    isDailyMerchant = merchant.npcName == kDailyMerchantName;
    if (auto* pool = objectPool.get()) pool->Initialize();
    if (auto* image = avatar.get()) image->SetSprite(merchant.avatar);
    if (auto* text = npcNameText.get()) text->SetText(merchant.npcName);
    if (auto* text = descText.get()) text->SetText(TranslationManager::Translate(merchant.npcDesc));
    SetShown(onlySellerBadge, false);
    SetShown(dailyMerchantRefreshButton, isDailyMerchant);
    PrepareItemMerchant(GetMerchantItems(merchant.sellingItemNames, merchant.sellingItemsPrice));
}

std::vector<MerchantGoods> MerchantPanel::GetMerchantItems(const std::vector<std::string>& sellingItemNames,
                                                           const std::vector<int>& sellingItemsPrice) {
    if (sellingItemNames.size() != sellingItemsPrice.size())
        engine::Log::Warning(fmt::format("A merchant has {0} goods but {1} prices; only the pairs are sold",
                                         sellingItemNames.size(), sellingItemsPrice.size()));
    // Three names with two prices give two pairs, and the third name is not offered. This bound
    // also keeps both index accesses in range.
    const size_t pairs = std::min(sellingItemNames.size(), sellingItemsPrice.size());
    auto* items = ItemDatabase::Instance();
    std::vector<MerchantGoods> goods;
    for (size_t i = 0; i < pairs; ++i) {
        auto item = items != nullptr ? items->GetItemByName(sellingItemNames[i]) : nullptr;
        if (item == nullptr) {
            engine::Log::Warning(fmt::format("A merchant sells \"{0}\", which is no known item", sellingItemNames[i]));
            // Skipping a name does not shift the prices, as both lists are read with the same
            // index. A sword at 30, an unknown name at 10 and a potion at 20 leave the potion at
            // 20 and the sword at 30, sorted in that order.
            continue;
        }
        goods.emplace_back(std::move(item), sellingItemsPrice[i]);
    }
    // Stable, so goods of equal price keep the order of the merchant's list.
    std::stable_sort(goods.begin(), goods.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return goods;
}

void MerchantPanel::PrepareItemMerchant(std::vector<MerchantGoods> goods) {
    // The old pager points at goods_, so it is destroyed before the list is replaced.
    pagination_.reset();
    goods_ = std::move(goods);
    pagination_ = std::make_unique<Pagination<MerchantGoods>>(&goods_, ItemsPerPage, paginationWidget.get());
    engine::Ref<MerchantPanel> self(this);
    // Later page changes redraw through this handler; the first page is drawn by the direct call
    // after it.
    pagination_->OnPaginationPageDisplay = [self] {
        if (auto* p = self.get()) p->DisplayPage();
    };
    DisplayPage();
    Open();
}

void MerchantPanel::DisplayPage() {
    auto* pool = objectPool.get();
    if (pool == nullptr || pagination_ == nullptr) return;
    // Rows of the previous page go back first. Otherwise they would stay among the new ones, and
    // the pool would have to supply more rows with each page.
    pool->ReturnAllObjects();
    const bool onlySeller = currentTemplate != nullptr && currentTemplate->onlySeller;
    for (const MerchantGoods& entry : pagination_->GetCurrentPageItems()) {
        auto* rowObject = pool->GetObject();
        auto* row = rowObject != nullptr ? rowObject->GetComponent<NpcItemWidget>() : nullptr;
        if (row == nullptr) continue;
        row->SetInfo(entry.first, entry.second, isDailyMerchant, onlySeller);
        rowObject->SetActive(true);
    }
    ScrollToTop();
}

void MerchantPanel::HandleRefreshDailyMerchantItems() {
    auto* hub = PopupController::Instance();
    if (hub == nullptr) return;
    engine::Ref<MerchantPanel> self(this);
    // The callback runs only after the player has answered, so it looks the character up then and
    // reaches the panel through a Ref. The tokens are taken before the new offer is requested; if
    // ConsumeTokens refuses, the current goods stay.
    hub->Confirm("Are you sure to refresh Daily Merchant items?", [self] {
        auto* character = PlayerCharacter::Instance();
        if (character == nullptr || !character->ConsumeTokens(RefreshTokens)) return;
        if (auto* p = self.get()) p->SetInfo(DailyMerchantManager::GetMerchantTemplate());
    });
}

void BuildMerchantPanelParts(MerchantPanel* panel) {
    auto* root = panel->gameObject();
    panel->avatar = engine::GameObject::Create("avatar", root)->AddComponent<engine::Image>();
    panel->npcNameText = engine::GameObject::Create("npcNameText", root)->AddComponent<engine::Text>();
    panel->descText = engine::GameObject::Create("descText", root)->AddComponent<engine::Text>();
    panel->onlySellerBadge = engine::GameObject::Create("onlySellerBadge", root, false);
    engine::Ref<MerchantPanel> self(panel);
    // Starts hidden; only the SetInfo for run-time merchants shows it, and only for the daily one.
    auto* refresh = engine::GameObject::Create("dailyMerchantRefreshButton", root, false);
    refresh->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* p = self.get()) p->HandleRefreshDailyMerchantItems();
    });
    panel->dailyMerchantRefreshButton = refresh;
    // The rows live in the scroll view's content, so scrolling to the top shows the first one.
    engine::GameObject* rowsParent = root;
    if (auto* scroll = panel->scrollRect.get())
        if (auto* content = scroll->content.get()) rowsParent = content;
    auto* pool = engine::GameObject::Create("objectPool", rowsParent)->AddComponent<ObjectPool>();
    pool->templateObject = [](engine::GameObject* parent) { return NpcItemWidgetPrefab(parent, "npcItemWidget"); };
    // DisplayPage returns all rows before taking new ones, so a full page of ten is the most it
    // has out at once.
    pool->initialSize = MerchantPanel::ItemsPerPage;
    panel->objectPool = pool;
    panel->paginationWidget = PaginationWidgetPrefab(root)->GetComponent<PaginationWidget>();
    panel->paginationWidget->gameObject()->SetName("paginationWidget");
}

}  // namespace game
