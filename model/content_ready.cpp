/*
 * Holds the run's one set of calls, built on first use.
 */
#include "model/content_ready.h"

namespace game {

ContentReadyCalls& ContentReady() {
    static ContentReadyCalls calls;
    return calls;
}

}  // namespace game
