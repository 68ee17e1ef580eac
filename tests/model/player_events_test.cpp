/*
 * Checks how an item event calls its listeners when they come and go, also in the middle of a
 * raise. Subscribe returns an id, and Unsubscribe takes that id. The rules matter because a
 * listener may remove itself or others, or throw, while the event is running.
 */
#include "model/player_events.h"

#include "model/player_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

TEST(PlayerEventsTest, ListenersRunInSubscriptionOrderWithTheStack) {
    PlayerItemEvent event;
    std::vector<std::string> calls;
    auto stack = std::make_shared<PlayerItem>();
    int a = event.Subscribe([&](const std::shared_ptr<PlayerItem>& item) { calls.push_back(item == stack ? "a" : "?"); });
    event.Subscribe([&](const std::shared_ptr<PlayerItem>&) { calls.push_back("b"); });
    event.Raise(stack);
    event.Unsubscribe(a);
    // Removing an id twice, or one that was never given out, is harmless.
    event.Unsubscribe(a);
    event.Unsubscribe(999);
    event.Raise(stack);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    PlayerItemEvent nobody;
    // Raising without listeners does nothing.
    nobody.Raise(stack);
}

TEST(PlayerEventsTest, UnsubscribingDuringARaiseTakesEffectAtOnce) {
    PlayerItemEvent event;
    std::vector<std::string> calls;
    int second = 0;
    int third = 0;
    // The first listener's screen closes the second's and itself while the event is raised.
    int first = 0;
    // The ids are captured by reference because they are assigned only after Subscribe returns.
    // The listener goes on using its captures after it has removed itself, so the event must keep
    // a running listener alive until it returns.
    first = event.Subscribe([&](const std::shared_ptr<PlayerItem>&) {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Unsubscribe(first);
        event.Subscribe([&](const std::shared_ptr<PlayerItem>&) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](const std::shared_ptr<PlayerItem>&) { calls.push_back("second"); });
    third = event.Subscribe([&](const std::shared_ptr<PlayerItem>&) { calls.push_back("third"); });
    event.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}))
        << "a removed listener is not called; one added during the raise waits for the next";
    // Third and late remain.
    EXPECT_EQ(event.ListenerCount(), 2);
    calls.clear();
    event.Raise(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
    event.Unsubscribe(third);
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(PlayerEventsTest, AThrowingListenerDoesNotLeaveTheEventRaising) {
    PlayerItemEvent event;
    int calls = 0;
    int thrower = event.Subscribe([](const std::shared_ptr<PlayerItem>&) { throw std::runtime_error("listener"); });
    event.Subscribe([&](const std::shared_ptr<PlayerItem>&) { ++calls; });
    // The exception reaches the caller, and the listener after the thrower is not run.
    EXPECT_THROW(event.Raise(nullptr), std::runtime_error);
    // Removal must still work fully after the exception: the next raise runs the other listener
    // once, and one listener is left.
    event.Unsubscribe(thrower);
    event.Raise(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.ListenerCount(), 1);
}

}  // namespace
}  // namespace game
