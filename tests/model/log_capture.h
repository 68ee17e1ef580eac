#pragma once
#include "engine/core/log.h"

#include <string>
#include <vector>
#include "engine/testing/log_capture.h"

namespace game::testing {

// Collects the engine log entries written while it lives.
using LogCapture = engine::testing::LogCapture;

}  // namespace game::testing
