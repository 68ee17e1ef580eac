/*
 * Writes the required level into a lock and shows or hides it by the character's current level.
 * Other code calls Initialize directly, or autoInit repeats it with autoInitLevel on each enable.
 */
#include "ui/locked_by_level_widget.h"

#include <fmt/format.h>

#include "ui/shell_context.h"

namespace game {

void LockedByLevelWidget::Initialize(int fromLevel) {
    if (auto* t = levelText.get()) t->SetText(fmt::format("Unlocked from level {0}", fromLevel));
    // With `fromLevel` 10, level 9 keeps the lock shown and level 10 hides it.
    gameObject()->SetActive(ShellContext::Current().CharacterLevel() < fromLevel);
}

void LockedByLevelWidget::OnEnable() {
    if (autoInit) Initialize(autoInitLevel);
}

engine::GameObject* LockedByLevelWidgetPrefab(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("LockedByLevelWidget", parent);
    auto* lock = root->AddComponent<LockedByLevelWidget>();
    lock->levelText = engine::GameObject::Create("levelText", root)->AddComponent<engine::Text>();
    return root;
}

}  // namespace game
