#include "engine/frontend/screen_printer.h"

#include "engine/frontend/ui_driver.h"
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
    }
    return "element";
}

}  // namespace

ScreenPrinter::ScreenPrinter(Engine& engine, std::ostream& out)
    : engine_(engine), out_(out), toastCursor_(ToastFeed::NextSeq()) {}

bool ScreenPrinter::PrintIfChanged() {
    const std::string& scene = engine_.ActiveSceneName();
    std::string signature = "== " + (scene.empty() ? std::string("(no scene)") : scene) + "\n";
    std::string elements;
    for (const auto& e : UiDriver(engine_).ShownElements()) {
        elements += KindName(e.kind);
        elements += ' ' + e.name + " \"" + OneLine(e.label) + "\"";
        if (e.kind == ShownElement::Kind::Toggle) elements += e.on ? " on" : " off";
        if (!e.interactable) elements += " (disabled)";
        elements += '\n';
    }
    signature += elements;

    auto toasts = ToastFeed::Since(toastCursor_);
    toastCursor_ = ToastFeed::NextSeq();
    if (printedOnce_ && toasts.empty() && signature == lastSignature_) return false;

    std::string block = signature.substr(0, signature.find('\n') + 1);
    for (const auto& t : toasts) block += "toast " + ToString(t.type) + ": " + OneLine(t.text) + "\n";
    block += elements;
    out_ << block << std::flush;
    lastSignature_ = std::move(signature);
    printedOnce_ = true;
    return true;
}

}  // namespace engine::frontend
