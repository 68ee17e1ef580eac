#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// The crafting tab a template is listed under.
enum class CraftingTemplateType : int { Everything = 0, Tool = 1, Battle = 2, Other = 3, Recipes = 4 };
BOOST_DESCRIBE_ENUM(CraftingTemplateType, Everything, Tool, Battle, Other, Recipes)

}  // namespace game
