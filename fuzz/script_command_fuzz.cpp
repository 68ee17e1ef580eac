// The script command parser: any text parses or fails without crashing, and a parsed script,
// printed command by command and parsed again, gives the same commands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/frontend/command.h"
#include "fuzz/fuzz_check.h"

namespace {

using engine::frontend::Command;

bool Same(const Command& a, const Command& b) {
    return a.kind == b.kind && a.name == b.name && a.index == b.index && a.text == b.text &&
           a.seconds == b.seconds && a.x == b.x && a.y == b.y && a.all == b.all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto script = engine::frontend::ParseScript(text);
    if (!script.error.empty()) return 0;
    std::string printed;
    for (const auto& command : script.commands) printed += engine::frontend::ToString(command) + "\n";
    const auto again = engine::frontend::ParseScript(printed);
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(again.commands.size() == script.commands.size());
    for (size_t i = 0; i < script.commands.size(); ++i) FUZZ_CHECK(Same(script.commands[i], again.commands[i]));
    return 0;
}
