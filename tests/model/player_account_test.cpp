/*
 * Checks which account is published as the instance and how long it stays reachable.
 */
#include "model/player_account.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(PlayerAccountTest, TheFirstAccountPublishedStays) {
    // The instance is static, so it is cleared before and after the checks.
    PlayerAccount::SetInstance(nullptr);
    auto first = std::make_shared<PlayerAccount>();
    auto second = std::make_shared<PlayerAccount>();
    EXPECT_EQ(PlayerAccount::Instance(), nullptr);
    first->Init();
    second->Init();
    EXPECT_EQ(PlayerAccount::Instance(), first.get());
    first.reset();
    ASSERT_NE(PlayerAccount::Instance(), nullptr) << "kept alive while published";
    PlayerAccount::SetInstance(nullptr);
    EXPECT_EQ(PlayerAccount::Instance(), nullptr);
    {
        // No shared_ptr owns this account, so publishing cannot keep it alive and the pointer must
        // vanish with it.
        PlayerAccount onTheStack;
        onTheStack.Init();
        EXPECT_EQ(PlayerAccount::Instance(), &onTheStack);
    }
    EXPECT_EQ(PlayerAccount::Instance(), nullptr) << "an account that died is no longer there";
}

}  // namespace
}  // namespace game
