/*
 * Shows one quest offer as a tappable card. SetInfo stores the offer with its callback and fills
 * the labels, and a tap hands that same stored offer back through the callback. The card itself
 * changes no player state: what starting means is up to whoever called SetInfo.
 */
#include "world/tavern_quest_widget.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

#include <fmt/format.h>

namespace game {

namespace {
const char* TypeName(TavernQuestType type) {
    switch (type) {
        case TavernQuestType::Magic: return "Magic";
        case TavernQuestType::Fighting: return "Fighting";
        case TavernQuestType::Shielding: return "Shielding";
    }
    // Reached only by a value outside the enum; the label then lacks its first word.
    return "";
}
}  // namespace

void TavernQuestWidget::SetInfo(TavernQuest tavernQuest, std::function<void(TavernQuest)> onStartQuest) {
    // Kept so that OnTap passes on the offer that is displayed; a later SetInfo replaces both the
    // offer and the callback.
    currentQuest = tavernQuest;
    onStart = std::move(onStartQuest);
    if (auto* icon = typeIcon.get()) {
        icon->SetSprite(tavernQuest.type == TavernQuestType::Magic      ? iconTypeMagic
                        : tavernQuest.type == TavernQuestType::Fighting ? iconTypeFighting
                                                                        : iconTypeShielding);
    }
    if (auto* t = typeText.get()) t->SetText(std::string(TypeName(tavernQuest.type)) + " level skill");
    if (auto* t = rewardText.get()) t->SetText(fmt::format("+{0}%", tavernQuest.percentToShow));
    if (auto* t = expText.get()) t->SetText(fmt::format("+{0} EXP", tavernQuest.exp));
    if (auto* t = soulPointsText.get()) t->SetText(fmt::format("+{0}", tavernQuest.soulPoints));
}

void TavernQuestWidget::OnTap() {
    // A card that was never given an offer has an empty callback, and calling that would throw.
    if (onStart) onStart(currentQuest);
}

TavernQuestWidget* TavernQuestWidgetPrefab(engine::GameObject* parent, const std::string& name) {
    auto* root = engine::GameObject::Create(name, parent);
    auto* card = root->AddComponent<TavernQuestWidget>();
    // The button's listener holds a Ref, so it does not reach a destroyed card.
    engine::Ref<TavernQuestWidget> self(card);
    root->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* c = self.get()) c->OnTap();
    });
    auto text = [root](const char* field) {
        return engine::GameObject::Create(field, root)->AddComponent<engine::Text>();
    };
    card->typeText = text("typeText");
    card->rewardText = text("rewardText");
    card->expText = text("expText");
    card->soulPointsText = text("soulPointsText");
    card->typeIcon = engine::GameObject::Create("typeIcon", root)->AddComponent<engine::Image>();
    return card;
}

}  // namespace game
