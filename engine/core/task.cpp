/*
 * Logs a task's stored exception, rethrowing it to recover its message. The pointer must not be
 * null.
 */
#include "engine/core/task.h"

#include "engine/core/log.h"

#include <exception>

namespace engine {

void LogUnobservedTaskException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e.what());
    } catch (...) {
        Log::Exception("unknown exception in a task nobody awaited");
    }
}

}  // namespace engine
