/*
 * Supplies commands one per Poll, either from a list parsed beforehand or from a descriptor. The
 * descriptor feed collects raw bytes in buffer_, cuts lines off its front and parses each one as
 * it is taken. closed_ is set once and never cleared, and bytes still buffered then are handed out
 * before End.
 */
#include "engine/frontend/command_feed.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace engine::frontend {

CommandFeed::Item ScriptFeed::Poll() {
    Item item;
    if (next_ >= commands_.size()) {
        item.kind = Item::Kind::End;
        return item;
    }
    item.kind = Item::Kind::Command;
    item.command = commands_[next_++];
    return item;
}

bool FdLineFeed::NextLine(std::string& line) {
    size_t nl = buffer_.find('\n');
    if (nl == std::string::npos) {
        // While the descriptor is open, an unfinished line may still grow; once closed, the
        // remainder counts as the last line.
        if (!closed_ || buffer_.empty()) return false;
        line = std::move(buffer_);
        buffer_.clear();
        return true;
    }
    line = buffer_.substr(0, nl);
    buffer_.erase(0, nl + 1);
    return true;
}

CommandFeed::Item FdLineFeed::Poll() {
    // Take whatever has arrived, without waiting for more.
    while (!closed_ && buffer_.find('\n') == std::string::npos) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout of 0 returns at once, and asking first keeps the read below from blocking the
        // frame.
        int ready = ::poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            if (ready < 0) closed_ = true;
            break;
        }
        char chunk[4096];
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // Zero bytes means end of input.
        if (n <= 0) {
            closed_ = true;
            break;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
    }

    Item item;
    std::string line;
    if (NextLine(line)) {
        auto parsed = ParseCommand(line);
        if (!parsed.error.empty()) {
            item.kind = Item::Kind::Error;
            item.error = parsed.error;
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            item.line = std::move(line);
        } else if (parsed.command) {
            item.kind = Item::Kind::Command;
            item.command = std::move(*parsed.command);
        } else {
            item.kind = Item::Kind::Blank;
        }
        return item;
    }
    item.kind = closed_ && buffer_.empty() ? Item::Kind::End : Item::Kind::Nothing;
    return item;
}

}  // namespace engine::frontend
