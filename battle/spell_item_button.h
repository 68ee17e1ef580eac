#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SpellItemWidget;

// A spell icon of the spell book and the battle-bar picker: the icon's object is a button bound
// to its OnTap, labelled with the name of the spell it shows.
engine::GameObject* SpellItemButtonPrefab(engine::GameObject* parent, const std::string& name);
// Writes the label of an icon made by SpellItemButtonPrefab.
void SetSpellItemLabel(SpellItemWidget& widget, std::string text);

}  // namespace game
