/*
 * Checks that a reader holding a sequence number gets the toasts posted from that number on,
 * oldest first, and that a full feed drops its oldest entries. The feed is reached through static
 * calls, so its contents outlive a test; both tests call Clear first and take their cursor from
 * NextSeq before the posts they look at.
 */
#include "engine/ui/toast_feed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ToastFeed;
using engine::ToastType;

std::vector<std::string> Texts(const std::vector<engine::Toast>& toasts) {
    std::vector<std::string> out;
    for (const auto& t : toasts) out.push_back(t.text);
    return out;
}

TEST(ToastFeed, ReadersSeeOnlyWhatCameAfterTheirCursor) {
    ToastFeed::Clear();
    ToastFeed::Post("before", ToastType::Normal);
    uint64_t cursor = ToastFeed::NextSeq();
    ToastFeed::Post("Not enough gold.", ToastType::Warning);
    ToastFeed::Post("Connected!", ToastType::Normal);

    auto since = ToastFeed::Since(cursor);
    EXPECT_EQ(Texts(since), (std::vector<std::string>{"Not enough gold.", "Connected!"}));
    EXPECT_EQ(since[0].type, ToastType::Warning);
    EXPECT_EQ(since[1].seq, since[0].seq + 1);
    EXPECT_TRUE(ToastFeed::Since(ToastFeed::NextSeq()).empty());

    // Clearing forgets the toasts but not the count, so an old cursor reads nothing stale.
    ToastFeed::Clear();
    ToastFeed::Post("after", ToastType::Error);
    EXPECT_EQ(Texts(ToastFeed::Since(cursor)), (std::vector<std::string>{"after"}));
}

TEST(ToastFeed, KeepsTheMostRecentToastsOnly) {
    ToastFeed::Clear();
    uint64_t cursor = ToastFeed::NextSeq();
    for (size_t i = 0; i < ToastFeed::kCapacity + 5; ++i) ToastFeed::Post(std::to_string(i), ToastType::Normal);
    auto all = ToastFeed::Since(cursor);
    // Five posts too many push out the texts "0" to "4", so the oldest one left is "5" and the
    // newest is kCapacity + 4.
    ASSERT_EQ(all.size(), ToastFeed::kCapacity);
    EXPECT_EQ(all.front().text, "5");
    EXPECT_EQ(all.back().text, std::to_string(ToastFeed::kCapacity + 4));
}

}  // namespace
