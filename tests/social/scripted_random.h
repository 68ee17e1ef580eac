/*
 * Replaces the game's random source with two queues, one of integers and one of floats, so that a
 * test decides what the code under test draws. Values leave from the front; on an empty queue a
 * failure is recorded and a fallback returned, so the test runs on.
 */
#pragma once
// Draws given by the test, in order; a draw beyond the script fails the test.
#include <deque>

#include <gtest/gtest.h>

#include "model/random_source.h"

namespace social_test {

class ScriptedRandom : public game::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> floats;

    int Range(int min, int max) override {
        if (ints.empty()) {
            ADD_FAILURE() << "unscripted integer draw in [" << min << ", " << max << ")";
            return min;
        }
        const int v = ints.front();
        ints.pop_front();
        EXPECT_GE(v, min);
        // With min equal to max only the lower bound is checked: Range(0, 0) accepts a scripted 0.
        if (max > min) EXPECT_LT(v, max);
        return v;
    }
    // The scripted float is an offset from min: Range(2, 5) with 0.5 scripted gives 2.5.
    float Range(float min, float) override { return min + Value(); }
    float Value() override {
        if (floats.empty()) {
            ADD_FAILURE() << "unscripted float draw";
            return 0;
        }
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
};

}  // namespace social_test
