/*
 * Reads the frontend's one-line commands into Command values and prints them back as text.
 * ParseCommand cuts off the first word as the verb, picks a branch by it and lets small helpers
 * check the arguments; a helper that refuses its input fills the shared error string and returns
 * false, and the branch then returns at once. ParseScript feeds it a text line by line. The word
 * helpers work on views into the caller's text, and what a Command keeps is copied out.
 */
#include "engine/frontend/command.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace engine::frontend {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps the remainder with its leading spaces removed.
std::string_view FirstWord(std::string_view s, std::string_view& rest) {
    size_t end = 0;
    while (end < s.size() && !IsSpace(s[end])) ++end;
    std::string_view word = s.substr(0, end);
    rest = s.substr(end);
    while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
    return word;
}

// Without a bracket the whole word is the name and the index is 1. cmd is written only on success.
bool ParseIndexedName(std::string_view word, Command& cmd, std::string& error) {
    auto open = word.find('[');
    if (open == std::string_view::npos) {
        cmd.name = std::string(word);
        cmd.index = 1;
        return true;
    }
    // Needs a name before the bracket, a closing bracket at the end and at least one character
    // between: for "A[]" open is 1 and 1 + 2 > 2 refuses it, while "A[3]" gives 3 > 3 and passes.
    if (word.back() != ']' || open == 0 || open + 2 > word.size() - 1) {
        error = "expected NAME or NAME[K], got \"" + std::string(word) + "\"";
        return false;
    }
    std::string_view digits = word.substr(open + 1, word.size() - open - 2);
    int k = 0;
    for (char c : digits) {
        // The cap is tested before k grows: at most 100000 gets multiplied, so k stays at or below
        // 1000009 and cannot overflow an int. Anything but digits, such as a sign or a second
        // bracket, also ends here.
        if (c < '0' || c > '9' || k > 100000) {
            error = "K in NAME[K] must be a whole number from 1, got \"" + std::string(digits) + "\"";
            return false;
        }
        k = k * 10 + (c - '0');
    }
    // Only zeros reach this, as in "A[0]".
    if (k < 1) {
        error = "K in NAME[K] counts from 1, got " + std::string(digits);
        return false;
    }
    cmd.name = std::string(word.substr(0, open));
    cmd.index = k;
    return true;
}

bool ParseSeconds(std::string_view word, double& out, std::string& error) {
    std::string text(word);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would be taken for a
    // failure.
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // end must reach the end of the text, which refuses "5s"; the finite check refuses "inf" and
    // "nan", which strtod itself accepts.
    if (text.empty() || end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v) || v < 0) {
        error = "wait needs a number of seconds (0 or more), got \"" + text + "\"";
        return false;
    }
    out = v;
    return true;
}

// Same checks as ParseSeconds, except that negative coordinates are allowed.
bool ParseWorldUnits(std::string_view word, double& out, std::string& error) {
    std::string text(word);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v)) {
        error = "tap-world needs two numbers X Y (world units), got \"" + text + "\"";
        return false;
    }
    out = v;
    return true;
}

}  // namespace

// An empty line or a comment returns with neither command nor error, so callers must tell three
// outcomes apart.
ParsedLine ParseCommand(std::string_view line) {
    ParsedLine result;
    std::string_view s = Trim(line);
    if (s.empty() || s.front() == '#') return result;

    std::string_view rest;
    std::string_view verb = FirstWord(s, rest);
    Command cmd;
    std::string& error = result.error;
    auto needsNothing = [&] {
        if (rest.empty()) return true;
        error = std::string(verb) + " takes no argument";
        return false;
    };
    auto oneWord = [&](std::string_view& word) {
        std::string_view after;
        word = FirstWord(rest, after);
        if (word.empty()) {
            error = std::string(verb) + " needs a NAME";
            return false;
        }
        if (!after.empty()) {
            error = std::string(verb) + " takes one NAME (names have no spaces)";
            return false;
        }
        return true;
    };
    auto needsText = [&] {
        if (!rest.empty()) return true;
        error = std::string(verb) + " needs a TEXT";
        return false;
    };

    std::string_view word;
    if (verb == "tap") {
        cmd.kind = Command::Kind::Tap;
        if (!oneWord(word) || !ParseIndexedName(word, cmd, error)) return result;
    } else if (verb == "tap-world") {
        cmd.kind = Command::Kind::TapWorld;
        std::string_view afterX, afterY;
        std::string_view x = FirstWord(rest, afterX);
        std::string_view y = FirstWord(afterX, afterY);
        // An empty y also covers a missing x, since FirstWord then leaves nothing for y.
        if (y.empty() || !afterY.empty()) {
            error = "tap-world needs two numbers X Y (world units)";
            return result;
        }
        if (!ParseWorldUnits(x, cmd.x, error) || !ParseWorldUnits(y, cmd.y, error)) return result;
    } else if (verb == "type") {
        cmd.kind = Command::Kind::Type;
        // TEXT is everything after the one separator that follows NAME, up to the line end,
        // so leading and trailing spaces a field may need are kept.
        std::string_view raw = line;
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == '\n')) raw.remove_suffix(1);
        while (!raw.empty() && IsSpace(raw.front())) raw.remove_prefix(1);
        // Works on the raw line because s has lost its trailing spaces. Both start at the same
        // first non-space character, so dropping the verb's length lands just after it.
        raw.remove_prefix(verb.size());
        while (!raw.empty() && IsSpace(raw.front())) raw.remove_prefix(1);
        std::string_view after;
        word = FirstWord(raw, after);
        if (word.empty()) {
            error = "type needs a NAME and a TEXT";
            return result;
        }
        if (!ParseIndexedName(word, cmd, error)) return result;
        // Cuts the word and one separator by hand, as after has lost its leading spaces. "type A
        // hi " leaves "  hi " and then " hi "; "type A" leaves an empty text.
        raw.remove_prefix(word.size());
        if (!raw.empty()) raw.remove_prefix(1);
        cmd.text = std::string(raw);
    } else if (verb == "wait") {
        cmd.kind = Command::Kind::Wait;
        std::string_view after;
        word = FirstWord(rest, after);
        if (word.empty() || !after.empty()) {
            error = "wait needs one number of seconds";
            return result;
        }
        if (!ParseSeconds(word, cmd.seconds, error)) return result;
    } else if (verb == "expect-scene") {
        cmd.kind = Command::Kind::ExpectScene;
        if (!oneWord(word)) return result;
        cmd.name = std::string(word);
    } else if (verb == "expect-text" || verb == "expect-toast") {
        cmd.kind = verb == "expect-text" ? Command::Kind::ExpectText : Command::Kind::ExpectToast;
        if (!needsText()) return result;
        // Unlike type, this text comes from the trimmed line, so spaces at either end are gone;
        // those inside stay.
        cmd.text = std::string(rest);
    } else if (verb == "dump") {
        cmd.kind = Command::Kind::Dump;
        if (rest == "--all") {
            cmd.all = true;
        } else if (!rest.empty()) {
            error = "dump takes nothing or --all";
            return result;
        }
    } else if (verb == "help") {
        cmd.kind = Command::Kind::Help;
        if (!needsNothing()) return result;
    } else if (verb == "quit") {
        cmd.kind = Command::Kind::Quit;
        if (!needsNothing()) return result;
    } else {
        error = "unknown command \"" + std::string(verb) + "\"";
        return result;
    }
    // Set only here, so the early returns above never carry a half-filled command.
    result.command = std::move(cmd);
    return result;
}

// All or nothing: the first bad line clears the commands already read, so a script with an error
// yields none to run.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNo = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        // Without a line break nl is npos and substr takes the whole remainder, so the last line
        // needs none.
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++lineNo;
        auto parsed = ParseCommand(line);
        if (!parsed.error.empty()) {
            script.commands.clear();
            script.error = "line " + std::to_string(lineNo) + ": " + parsed.error;
            return script;
        }
        if (parsed.command) {
            parsed.command->line = lineNo;
            script.commands.push_back(std::move(*parsed.command));
        }
    }
    return script;
}

// Index 1 is left out, as ParseIndexedName reads a bare name as 1; "tap A[1]" prints as "tap A".
std::string ToString(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Tap:
            return "tap " + c.name + (c.index == 1 ? "" : "[" + std::to_string(c.index) + "]");
        // Shortest texts that read back as the same numbers, so a printed command replays.
        case Command::Kind::TapWorld: return fmt::format("tap-world {} {}", c.x, c.y);
        case Command::Kind::Type:
            return "type " + c.name + (c.index == 1 ? "" : "[" + std::to_string(c.index) + "]") + " " + c.text;
        case Command::Kind::Wait: return fmt::format("wait {}", c.seconds);
        case Command::Kind::ExpectScene: return "expect-scene " + c.name;
        case Command::Kind::ExpectText: return "expect-text " + c.text;
        case Command::Kind::ExpectToast: return "expect-toast " + c.text;
        case Command::Kind::Dump: return c.all ? "dump --all" : "dump";
        case Command::Kind::Help: return "help";
        case Command::Kind::Quit: return "quit";
    }
    return {};
}

// A string literal, so the pointer stays valid for the whole run and callers free nothing.
const char* CommandHelp() {
    return "commands (tap, tap-world, type and expect- wait up to 30 s of game time for what they need):\n"
           "  tap NAME | tap NAME[K]   tap the first shown NAME, or the K-th (from 1), once it can be tapped\n"
           "  tap-world X Y            touch the world at (X, Y) (world units) through the main camera, once no\n"
           "                           blocker covers the screen; on the battle grid cell (x, y) is world (x, y)\n"
           "  type NAME[K] TEXT        type TEXT (the rest of the line) into the input field NAME\n"
           "  wait SECONDS             let SECONDS of game time pass\n"
           "  expect-scene NAME        wait for scene NAME\n"
           "  expect-text TEXT         wait for a shown text containing TEXT\n"
           "  expect-toast TEXT        wait for a new toast containing TEXT\n"
           "  dump | dump --all        print the shown objects, or the whole tree with the hidden ones\n"
           "  help                     this list\n"
           "  quit                     leave\n";
}

}  // namespace engine::frontend
