#pragma once
#include "model/random_source.h"

#include <gtest/gtest.h>

#include <deque>

namespace game::testing {

// Hands out the draws a test lists, in order, and checks that each lies where the rule asked.
class ScriptedRandom final : public RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;
    std::deque<float> values;
    // The bounds of every integer draw asked for, in order.
    std::vector<std::pair<int, int>> intBounds;

    int Range(int min, int max) override {
        intBounds.emplace_back(min, max);
        EXPECT_FALSE(ints.empty()) << "unexpected integer draw";
        if (ints.empty()) return min;
        int v = ints.front();
        ints.pop_front();
        EXPECT_GE(v, min);
        if (max > min) {
            EXPECT_LT(v, max);
        }
        return v;
    }
    float Range(float min, float max) override {
        EXPECT_FALSE(floats.empty()) << "unexpected float draw";
        if (floats.empty()) return min;
        float v = floats.front();
        floats.pop_front();
        EXPECT_GE(v, min);
        EXPECT_LE(v, max);
        return v;
    }
    float Value() override {
        EXPECT_FALSE(values.empty()) << "unexpected value draw";
        if (values.empty()) return 0;
        float v = values.front();
        values.pop_front();
        return v;
    }
    bool Exhausted() const { return ints.empty() && floats.empty() && values.empty(); }
};

}  // namespace game::testing
