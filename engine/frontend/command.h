#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::frontend {

// One command of the terminal frontend, typed or read from a script line:
//   tap NAME | tap NAME[K]    the first shown object named NAME in tree order, or the K-th (K from 1)
//   tap-world X Y             a touch at the main camera's screen point of world (X, Y)
//   type NAME TEXT | type NAME[K] TEXT
//                             TEXT is the rest of the line after one space; may be empty
//   wait SECONDS
//   expect-scene NAME
//   expect-text TEXT          some shown text contains TEXT
//   expect-toast TEXT         a toast not yet matched contains TEXT
//   dump | dump --all         the shown objects, or the whole tree
//   help
//   quit
// NAME is one word (no spaces) and may be a path "parent/child". Blank lines and lines
// starting with '#' are no commands.
struct Command {
    enum class Kind { Tap, TapWorld, Type, Wait, ExpectScene, ExpectText, ExpectToast, Dump, Help, Quit };
    Kind kind = Kind::Quit;
    std::string name;   // tap, type, expect-scene
    int index = 1;      // tap, type: which shown match, from 1
    std::string text;   // type, expect-text, expect-toast
    double seconds = 0; // wait
    double x = 0, y = 0; // tap-world: world units
    bool all = false;   // dump --all
    int line = 0;       // 1-based line in its script, 0 when typed
};

struct ParsedLine {
    std::optional<Command> command;  // none for a blank or comment line, or on error
    std::string error;               // non-empty when the line is malformed
};

ParsedLine ParseCommand(std::string_view line);

// The commands of a whole script, or the first malformed line's error ("line N: ...").
struct ParsedScript {
    std::vector<Command> commands;
    std::string error;
};
ParsedScript ParseScript(std::string_view text);

// The command as it would be typed (for messages).
std::string ToString(const Command& command);

// The command summary, one line a command, printed by `help` and --help.
const char* CommandHelp();

}  // namespace engine::frontend
