#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/log_capture.h"

// Collects the log entries written while it lives.
using LogCapture = engine::testing::LogCapture;
