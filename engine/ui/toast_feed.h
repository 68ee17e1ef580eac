#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace engine {

// The kinds of toast the game shows. A value outside the three is carried as its number.
enum class ToastType : int { Normal = 0, Warning = 1, Error = 2 };

struct Toast {
    uint64_t seq = 0;  // 1 for the first toast of the process, then one more per toast
    std::string text;
    ToastType type = ToastType::Normal;
};

// Where the game's notifications announce each toast they put on screen. The engine draws
// nothing, so this is how a frontend or a test learns what the player was told; readers keep
// their own cursor (a sequence number) and read what came after it.
//
// Main thread only, like everything the game does. The feed keeps the most recent
// `kCapacity` toasts; older ones are dropped so a long session does not grow without bound.
class ToastFeed {
public:
    static constexpr size_t kCapacity = 1024;

    static void Post(std::string text, ToastType type);
    // The sequence number the next toast will get: a cursor that reads only later toasts.
    static uint64_t NextSeq();
    // Toasts with seq >= `cursor`, oldest first.
    static std::vector<Toast> Since(uint64_t cursor);
    static const std::deque<Toast>& Entries();
    // Forgets every toast; sequence numbers keep counting, so old cursors stay valid.
    static void Clear();
};

// "Normal", "Warning", "Error", or the number of a value outside them.
std::string ToString(ToastType type);

}  // namespace engine
