#pragma once
#include <string>
#include <vector>

#include "engine/frontend/command.h"

namespace engine::frontend {

// Where the runner's commands come from. Polled once per frame; never blocks.
class CommandFeed {
public:
    struct Item {
        // Blank: a line without a command (empty or a comment) was taken.
        enum class Kind { Command, Nothing, Blank, Error, End };
        Kind kind = Kind::Nothing;
        Command command;
        std::string error;  // Kind::Error: why the line is malformed
        std::string line;   // Kind::Error: the line itself
    };
    virtual ~CommandFeed() = default;
    virtual Item Poll() = 0;
};

// The commands of a parsed script, one per poll, then End.
class ScriptFeed : public CommandFeed {
public:
    explicit ScriptFeed(std::vector<Command> commands) : commands_(std::move(commands)) {}
    Item Poll() override;

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

// Lines typed on a file descriptor (standard input), read without blocking the frame loop:
// Nothing until a whole line has arrived, one item per line (Blank for a line without a
// command); End once the descriptor is closed (or fails) and every complete line was handed
// out. A last line without a line break still counts.
class FdLineFeed : public CommandFeed {
public:
    explicit FdLineFeed(int fd) : fd_(fd) {}
    Item Poll() override;

private:
    bool NextLine(std::string& line);

    int fd_;
    std::string buffer_;
    bool closed_ = false;
};

}  // namespace engine::frontend
