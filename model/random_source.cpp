/*
 * Forwards the rolls to the engine's generator through one shared, stateless adapter.
 */
#include "model/random_source.h"

#include "engine/core/random.h"

namespace game {

namespace {

class EngineRandomSource final : public RandomSource {
public:
    int Range(int min, int max) override { return engine::Random::Range(min, max); }
    float Range(float min, float max) override { return engine::Random::Range(min, max); }
    float Value() override { return engine::Random::Value(); }
};

}  // namespace

RandomSource& EngineRandom() {
    // Created on the first call; later callers share this same object and must not delete it.
    static EngineRandomSource source;
    return source;
}

}  // namespace game
