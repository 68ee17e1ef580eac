#pragma once
#include <boost/describe/enum.hpp>

namespace game {

// How far the character has come through the tutorial; steps only move forward.
enum class TutorialStep : int {
    None = 0,
    FirstScreen = 1,
    PassedSwipeWorld = 2,
    TutorialExpeditionWasDisplayed = 3,
    TutorialClassWasDisplayed = 4,
    PassedFirstExpedition = 5,
};
BOOST_DESCRIBE_ENUM(TutorialStep, None, FirstScreen, PassedSwipeWorld, TutorialExpeditionWasDisplayed,
                    TutorialClassWasDisplayed, PassedFirstExpedition)

}  // namespace game
