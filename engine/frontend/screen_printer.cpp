/*
 * Turns the shown elements and boards into text lines and decides, once per look, whether they
 * differ from the last block handed out. Two memories serve this: seen_ is replaced on every look
 * and tells which lines are ticking, while lastHeading_ and lastLines_ move only when a block is
 * returned. Object pointers from an earlier look are only compared as keys, not followed.
 * TakeChanges uses up the pending toasts and takes the screen as printed, so a caller that drops
 * its result loses that block.
 */
#include "engine/frontend/screen_printer.h"

#include "engine/core/time.h"
#include "engine/frontend/ui_driver.h"
#include "engine/ui/board_view.h"
#include "engine/ui/toast_feed.h"

namespace engine::frontend {
namespace {

std::string OneLine(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

const char* KindName(ShownElement::Kind k) {
    switch (k) {
        case ShownElement::Kind::Button: return "button";
        case ShownElement::Kind::Input: return "input";
        case ShownElement::Kind::Toggle: return "toggle";
        case ShownElement::Kind::Slider: return "slider";
        case ShownElement::Kind::Overlay: return "overlay";
        case ShownElement::Kind::Popup: return "popup";
        case ShownElement::Kind::Text: return "text";
    }
    return "element";
}

std::string Quoted(const std::string& s) { return " \"" + OneLine(s) + "\""; }

// A label is quoted even when it is empty, and the state words come after all texts: a toggle
// Sound labelled Music that is on gives: toggle Sound "Music" on.
std::string Render(const ShownElement& e) {
    std::string line = KindName(e.kind);
    line += ' ' + e.name + Quoted(e.label);
    for (const auto& text : e.texts) line += Quoted(text);
    if (e.kind == ShownElement::Kind::Toggle) line += e.on ? " on" : " off";
    if (e.selected) line += " selected";
    if (!e.interactable) line += " (disabled)";
    return line;
}

// A ticking line compared without its digits: a countdown that changes only its numbers is
// the same screen.
std::string WithoutDigits(std::string line) {
    // Digits are replaced one for one, so the length still counts: 0:59 and 0:58 both become #:##,
    // but 10 and 9 become ## and #, which is a change.
    for (char& c : line)
        if (c >= '0' && c <= '9') c = '#';
    return line;
}

}  // namespace

ScreenPrinter::ScreenPrinter(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), toastCursor_(ToastFeed::NextSeq()) {}

std::string ScreenPrinter::TakeChanges() {
    const double now = Time::unscaledTime();
    const std::string& scene = engine_.ActiveSceneName();
    std::string heading = "== " + (scene.empty() ? std::string("(no scene)") : scene) + "\n";

    std::vector<Line> lines;
    // Built afresh, so a line that is no longer shown is forgotten and starts as not ticking if it
    // comes back.
    std::map<LineKey, Seen> seen;
    std::map<const GameObject*, int> perObject;
    UiDriver driver(engine_);
    for (const auto& e : driver.ShownElements()) {
        Line line{{e.object, perObject[e.object]++}, Render(e)};
        Seen s;
        if (auto it = seen_.find(line.key); it != seen_.end()) {
            s = it->second;
            // A line first seen at 10 s that changes at 11 s is news, as changedAt was far in the
            // past. A change at 12 s makes it ticking, and standing still until 13.5 s clears that
            // again.
            if (s.text != line.text) {
                // Changed again soon after the last change: a timer, not news.
                s.ticking = now - s.changedAt < kTickingSeconds;
                s.changedAt = now;
                s.text = line.text;
            } else if (now - s.changedAt >= kTickingSeconds) {
                s.ticking = false;
            }
        } else {
            s.text = line.text;
        }
        seen[line.key] = s;
        lines.push_back(std::move(line));
    }
    // A board is one line of the screen that never ticks: a change of an HP figure is news.
    // Its key is its component's place after the object's element lines.
    for (const BoardView* board : driver.ShownBoards()) {
        const GameObject* o = board->gameObject();
        std::string text = "board " + o->name();
        std::string_view rest = board->text();
        while (!rest.empty()) {
            size_t nl = rest.find('\n');
            text += "\n";
            text += rest.substr(0, nl);
            // A final line break adds no empty line, while an empty line in the middle is kept. An
            // empty board leaves just its heading.
            rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
        }
        Line line{{o, perObject[o]++}, std::move(text)};
        seen[line.key] = Seen{line.text};
        lines.push_back(std::move(line));
    }
    // Must come before the comparison, which reads the ticking state of this look through seen_.
    seen_ = std::move(seen);

    // Read before the cursor moves on, or the new toasts would be skipped.
    auto toasts = ToastFeed::Since(toastCursor_);
    toastCursor_ = ToastFeed::NextSeq();
    bool same = printedOnce_ && toasts.empty() && heading == lastHeading_ && lines.size() == lastLines_.size();
    for (size_t i = 0; same && i < lines.size(); ++i) {
        const Line& a = lines[i];
        const Line& b = lastLines_[i];
        if (a.key != b.key) same = false;
        else if (seen_[a.key].ticking) same = WithoutDigits(a.text) == WithoutDigits(b.text);
        else same = a.text == b.text;
    }
    // The last printed lines stay as they are. So when a countdown stops, its ticking state ends
    // 1.5 s later, its text is compared in full with the printed one, and the final value gets its
    // block.
    if (same) return {};

    std::string block = heading;
    for (const auto& t : toasts) block += "toast " + ToString(t.type) + ": " + OneLine(t.text) + "\n";
    for (const auto& line : lines) block += line.text + "\n";
    lastHeading_ = std::move(heading);
    lastLines_ = std::move(lines);
    printedOnce_ = true;
    return block;
}

bool ScreenPrinter::PrintIfChanged() {
    std::string block = TakeChanges();
    if (block.empty()) return false;
    out_ << block << std::flush;
    return true;
}

}  // namespace engine::frontend
