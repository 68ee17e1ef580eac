/*
 * Finds, reads and touches UI objects by name or path, and lists what a player would see of them.
 * Lookups share one walk that visits a parent before its children, so the first match is the first
 * in draw order. Touches pass through TouchElement, which finds the shown object, checks what
 * could keep a touch from it and then runs the action for its kind. A refusal carries a reason and
 * whether waiting could mend it, which callers use to retry. ShownElements walks on its own,
 * because it hands the owner of each text down the tree, but it numbers equal names as FindShown
 * counts them.
 */
#include "engine/frontend/ui_driver.h"

#include "engine/input/camera.h"
#include "engine/input/input.h"
#include "engine/ui/board_view.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_blocker.h"
#include "engine/ui/input_field.h"
#include "engine/ui/popup_base.h"
#include "engine/ui/selection_mark.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// "A/B" gives A and B, and a plain name gives one part. Empty parts are kept, so "/A" gives an
// empty name and A, and an empty path gives one empty name. At the last part the length passed to
// substr is far too large, which substr cuts to the end of the string.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Compares from the last part upwards, so "Panel/OK" matches an OK directly under a Panel at any
// depth; what lies above Panel does not matter. A path longer than the chain of parents runs into
// null and does not match.
bool Matches(const GameObject& o, const std::vector<std::string>& parts) {
    const GameObject* at = &o;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!at || at->name() != *it) return false;
        at = at->parent();
    }
    return true;
}

// Draw order; `shownOnly` skips inactive subtrees. Objects being destroyed are gone already.
void Walk(const Engine& engine, bool shownOnly, const std::function<void(GameObject&, int depth)>& fn) {
    std::function<void(GameObject&, int)> visit = [&](GameObject& o, int depth) {
        // Testing each object's own flag is enough, because an inactive parent ends the descent
        // before its children are reached.
        if (o.IsDestroying() || (shownOnly && !o.activeSelf())) return;
        fn(o, depth);
        for (auto& child : o.children()) visit(*child, depth + 1);
    };
    for (auto& root : engine.Roots()) visit(*root, 0);
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

template <class C>
bool AnyEnabled(const std::vector<C*>& components) {
    for (auto* c : components)
        if (c->enabled()) return true;
    return false;
}

// Controls gather the texts of their subtree. Overlays and popups take just one text as their
// message, and the others become lines of their own.
bool IsElement(ShownElement::Kind kind) {
    return kind != ShownElement::Kind::Overlay && kind != ShownElement::Kind::Popup && kind != ShownElement::Kind::Text;
}

std::string Described(const std::string& nameOrPath, int k) {
    return k == 1 ? nameOrPath : fmt::format("{}[{}]", nameOrPath, k);
}

// The last value is the lasting flag: false here means the same call may succeed in a later frame.
DriverResult Refused(std::string reason) { return {false, std::move(reason), false}; }
// The element is there but of another kind: no wait makes it one.
DriverResult WrongKind(std::string reason) { return {false, std::move(reason), true}; }

}  // namespace

// The methods use this pointer without a test, so an engine has to be current when the driver is
// made.
UiDriver::UiDriver() : engine_(Engine::Current()) {}

// Inactive objects are included, unlike in FindShown, so callers can tell a hidden object from one
// that does not exist.
std::vector<GameObject*> UiDriver::FindAll(const std::string& nameOrPath) const {
    std::vector<GameObject*> out;
    auto parts = SplitPath(nameOrPath);
    Walk(*engine_, false, [&](GameObject& o, int) {
        if (Matches(o, parts)) out.push_back(&o);
    });
    return out;
}

GameObject* UiDriver::Find(const std::string& nameOrPath) const {
    auto all = FindAll(nameOrPath);
    return all.empty() ? nullptr : all.front();
}

// `k` counts from 1 among the shown matches only: with three objects named Row of which the first
// is inactive, k = 2 gives the third. Fewer than k matches give null.
GameObject* UiDriver::FindShown(const std::string& nameOrPath, int k) const {
    if (k < 1) return nullptr;
    auto parts = SplitPath(nameOrPath);
    GameObject* found = nullptr;
    int seen = 0;
    Walk(*engine_, true, [&](GameObject& o, int) {
        // The walk cannot be broken off, so the first test spares the remaining objects the
        // comparison. The count goes up only on a match.
        if (!found && Matches(o, parts) && ++seen == k) found = &o;
    });
    return found;
}

namespace {

// The checks every touch goes through before it reaches the element.
template <class Fn>
DriverResult TouchElement(const UiDriver& driver, const Engine& engine, const std::string& nameOrPath, int k,
                          Fn&& act) {
    std::string what = Described(nameOrPath, k);
    GameObject* o = driver.FindShown(nameOrPath, k);
    if (!o) {
        // This second search only picks the message. With two shown rows, Row[3] is reported as
        // not shown, since the name itself exists.
        auto all = driver.FindAll(nameOrPath);
        if (all.empty()) return Refused(fmt::format("no object {}", what));
        return Refused(fmt::format("{} is not shown", what));
    }
    // Blockers and canvas groups come and go, so both refusals leave room for a retry.
    if (auto* blocker = BlockerScan(engine).Over(*o))
        return Refused(fmt::format("{} lies under the blocking overlay {}", what, UiDriver::PathOf(*blocker)));
    if (!CanvasGroup::AllowsRaycasts(o))
        return Refused(fmt::format("{} takes no touches (its canvas group lets them through)", what));
    return act(*o, what);
}

}  // namespace

// Button is tried before Toggle, the same order in which ShownElements decides the kind, so what
// is listed as a button is also tapped as one.
DriverResult UiDriver::Tap(const std::string& nameOrPath, int k) {
    return TouchElement(*this, *engine_, nameOrPath, k, [](GameObject& o, const std::string& what) {
        if (auto* b = o.GetComponent<Button>()) {
            if (!b->Click()) return Refused(fmt::format("{} is not interactable", what));
            return DriverResult{true, {}};
        }
        if (auto* t = o.GetComponent<Toggle>()) {
            if (!t->Click()) return Refused(fmt::format("{} is not interactable", what));
            return DriverResult{true, {}};
        }
        // Reached only when the object carries neither component, which ends a waiting tap at once
        // instead of using up its time.
        return WrongKind(fmt::format("{} is neither a button nor a toggle", what));
    });
}

DriverResult UiDriver::TapWorld(float x, float y) {
    Camera* camera = Camera::main();
    if (!camera) return Refused("there is no main camera");
    // Refuses for any blocker, wherever the point lies, since there is no element here whose place
    // could be compared with it.
    if (auto* blocker = BlockerScan(*engine_).Topmost())
        return Refused(fmt::format("the blocking overlay {} lies over the screen", PathOf(*blocker)));
    Vector3 screen = camera->WorldToScreenPoint(Vector3(x, y, 0));
    // Success means that the tap was sent; whether it hit something is not reported back.
    Input::Tap(Vector2(screen.x, screen.y), nullptr);
    return DriverResult{true, {}};
}

DriverResult UiDriver::Type(const std::string& nameOrPath, const std::string& text, int k) {
    return TouchElement(*this, *engine_, nameOrPath, k, [&](GameObject& o, const std::string& what) {
        auto* field = o.GetComponent<InputField>();
        if (!field) return WrongKind(fmt::format("{} is not an input field", what));
        // One message covers both cases, because the field only answers yes or no. Both can
        // change, so the refusal is not lasting.
        if (!field->Type(text)) return Refused(fmt::format("{} is not interactable or read-only", what));
        return DriverResult{true, {}};
    });
}

DriverResult UiDriver::Drag(const std::string& nameOrPath, float value, int k) {
    return TouchElement(*this, *engine_, nameOrPath, k, [&](GameObject& o, const std::string& what) {
        auto* slider = o.GetComponent<Slider>();
        if (!slider) return WrongKind(fmt::format("{} is not a slider", what));
        // Interactability is asked here before the value is set, while Tap and Type learn it from
        // the component's own answer. The value is passed on without a range check.
        if (!slider->IsInteractable()) return Refused(fmt::format("{} is not interactable", what));
        slider->SetValue(value);
        return DriverResult{true, {}};
    });
}

std::string UiDriver::Text(const std::string& nameOrPath) const {
    // A shown object is preferred, so a hidden one of the same name earlier in the tree does not
    // win; the hidden one is used only if none is shown.
    GameObject* o = FindShown(nameOrPath);
    if (!o) o = Find(nameOrPath);
    if (!o) return {};
    // The object's own text comes first, then its input field, then a text below it. An empty
    // result can mean that nothing was found or that the text is empty.
    if (auto* t = o->GetComponent<engine::Text>()) return t->text();
    if (auto* f = o->GetComponent<InputField>()) return f->text();
    if (auto* t = o->GetComponentInChildren<engine::Text>(true)) return t->text();
    return {};
}

float UiDriver::Alpha(const std::string& nameOrPath) const {
    GameObject* o = FindShown(nameOrPath);
    if (!o) return 0;
    // The group's alpha is multiplied by the colour's: 0.5 and 0.5 give 0.25. An object that is
    // not shown counts as 0, and with both an image and a text the image decides.
    float a = CanvasGroup::EffectiveAlpha(o);
    if (auto* img = o->GetComponent<Image>()) a *= img->color().a;
    else if (auto* t = o->GetComponent<engine::Text>()) a *= t->color().a;
    return a;
}

// Blockers are not considered, so a text lying under an overlay still counts, although
// ShownElements leaves it out. An empty fragment is found in any enabled text.
bool UiDriver::AnyShownTextContains(const std::string& fragment) const {
    bool found = false;
    Walk(*engine_, true, [&](GameObject& o, int) {
        if (found) return;
        for (auto* t : o.GetComponents<engine::Text>())
            if (t->enabled() && t->text().find(fragment) != std::string::npos) found = true;
    });
    return found;
}

std::vector<ShownElement> UiDriver::ShownElements() const {
    std::vector<ShownElement> out;
    BlockerScan blockers(*engine_);
    // A popup's dim background stands for the popup, which is listed itself.
    std::unordered_set<const GameObject*> dims;
    // Collected in a pass of its own, because a background may be visited before the popup it
    // belongs to.
    Walk(*engine_, false, [&](GameObject& o, int) {
        for (auto* p : o.GetComponents<PopupBase>())
            if (auto* dim = p->DimBackground()) dims.insert(dim);
    });
    // Ordinals count every shown object of a name, as tap NAME[K] does.
    std::unordered_map<std::string, int> ordinal;
    // The texts that serve as some element's label; they are not listed again.
    std::unordered_set<const engine::Text*> labels;

    // `owner`: the entry of `out` the texts of this subtree belong to, or -1.
    std::function<void(GameObject&, int)> visit = [&](GameObject& o, int owner) {
        if (o.IsDestroying() || !o.activeSelf()) return;
        // Counted before the blocker test, as FindShown counts covered objects too. If the first
        // OK lies under an overlay, the second is listed as OK[2], and tapping that name reaches
        // it.
        const int k = ++ordinal[o.name()];
        const bool covered = blockers.Over(o) != nullptr;
        if (!covered) {
            ShownElement e;
            e.object = &o;
            e.name = o.name();
            Selectable* s = nullptr;
            if (auto* b = o.GetComponent<Button>()) {
                e.kind = ShownElement::Kind::Button;
                s = b;
            } else if (auto* f = o.GetComponent<InputField>()) {
                e.kind = ShownElement::Kind::Input;
                s = f;
            } else if (auto* t = o.GetComponent<Toggle>()) {
                e.kind = ShownElement::Kind::Toggle;
                e.on = t->isOn();
                s = t;
            } else if (auto* sl = o.GetComponent<Slider>()) {
                e.kind = ShownElement::Kind::Slider;
                s = sl;
            }
            bool listed = false;
            // An object whose control is disabled is not listed as that control; it can still
            // count as a popup or overlay, and its texts are listed like other texts.
            if (s && s->enabled()) {
                // Only controls get the number; texts, popups and overlays keep their bare name.
                if (k > 1) e.name = fmt::format("{}[{}]", o.name(), k);
                e.label = s->Label();
                // Marks the text before the walk reaches it, or the label would appear a second
                // time among the further texts. Inputs and sliders mark none, so the texts below
                // them are listed as further texts.
                if (e.kind == ShownElement::Kind::Button || e.kind == ShownElement::Kind::Toggle)
                    if (auto* label = o.GetComponentInChildren<engine::Text>(true)) labels.insert(label);
                // A control whose canvas group lets touches through is printed as disabled as
                // well, since TouchElement would refuse it.
                e.interactable = s->IsInteractable() && CanvasGroup::AllowsRaycasts(&o);
                listed = true;
            } else if (auto* p = o.GetComponent<PopupBase>(); p && p->enabled()) {
                e.kind = ShownElement::Kind::Popup;
                listed = true;
            } else if (!dims.count(&o) && AnyEnabled(o.GetComponents<InputBlocker>()) &&
                       CanvasGroup::AllowsRaycasts(&o)) {
                e.kind = ShownElement::Kind::Overlay;
                listed = true;
            }
            if (listed) {
                out.push_back(std::move(e));
                // From here down the new entry owns the texts, so a button inside a popup keeps
                // its own label from becoming the popup's message. An index is kept because a
                // pointer would not survive the growth of `out`.
                owner = static_cast<int>(out.size()) - 1;
            }

            ShownElement* at = owner >= 0 ? &out[static_cast<size_t>(owner)] : nullptr;
            const bool inElement = at && IsElement(at->kind);
            // The mark may sit on a child: it selects the nearest listed entry above it, provided
            // that is a control.
            if (inElement && AnyEnabled(o.GetComponents<SelectionMark>())) at->selected = true;
            for (auto* t : o.GetComponents<engine::Text>()) {
                if (!t->enabled() || t->text().empty() || labels.count(t)) continue;
                if (dynamic_cast<const BoardView*>(t)) continue;  // printed apart, see ShownBoards
                // In a popup with the texts "Quit?" and "Progress is lost", the first becomes its
                // message and the second a text line. In a button labelled Sword, a second text
                // "Lv 3" joins its further texts.
                if (inElement) {
                    at->texts.push_back(t->text());
                } else if (at && at->label.empty()) {
                    at->label = t->text();  // the overlay's or popup's message
                } else {
                    ShownElement text;
                    text.object = &o;
                    text.kind = ShownElement::Kind::Text;
                    text.name = o.name();
                    text.label = t->text();
                    out.push_back(std::move(text));
                    at = owner >= 0 ? &out[static_cast<size_t>(owner)] : nullptr;  // the push moved it
                }
            }
        }
        // Children of a covered object are visited too: each is tested for itself, and the
        // numbering has to count them. The owner is passed by value, so one child's entry does not
        // become the owner for its siblings.
        for (auto& child : o.children()) visit(*child, owner);
    };
    for (auto& root : engine_->Roots()) visit(*root, -1);
    return out;
}

// The pointers belong to the objects, so they are for use at once, not for keeping across frames
// in which a board may be destroyed.
std::vector<const BoardView*> UiDriver::ShownBoards() const {
    std::vector<const BoardView*> out;
    BlockerScan blockers(*engine_);
    Walk(*engine_, true, [&](GameObject& o, int) {
        for (auto* board : o.GetComponents<BoardView>())
            if (board->enabled() && !blockers.Over(o)) out.push_back(board);
    });
    return out;
}

std::string UiDriver::Dump(bool shownOnly) const {
    std::string out;
    Walk(*engine_, shownOnly, [&](GameObject& o, int depth) {
        // Each level is indented by two spaces, and components follow the name on the same line,
        // as in: Play | Button | Text "Go".
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += o.name().empty() ? "(unnamed)" : o.name();
        if (!o.activeSelf()) out += " (inactive)";
        for (auto& c : o.components()) {
            if (c->IsDestroyed()) continue;
            std::string item;
            // The first cast that fits names the component, and kinds not tried here are left out
            // of the line. An input shows its display text, which need not be the text that Text()
            // returns.
            if (auto* t = dynamic_cast<engine::Text*>(c.get())) item = "Text " + Quote(t->text());
            else if (auto* f = dynamic_cast<InputField*>(c.get())) item = "InputField " + Quote(f->displayText());
            else if (dynamic_cast<Button*>(c.get())) item = "Button";
            else if (auto* t = dynamic_cast<Toggle*>(c.get()))
                item = std::string("Toggle ") + (t->isOn() ? "on" : "off");
            else if (auto* s = dynamic_cast<Slider*>(c.get())) item = "Slider " + s->Label();
            else if (auto* i = dynamic_cast<Image*>(c.get()))
                item = i->sprite().empty() ? "Image" : "Image " + i->sprite();
            else if (auto* g = dynamic_cast<CanvasGroup*>(c.get()))
                item = fmt::format("CanvasGroup alpha={}", g->alpha());
            else if (dynamic_cast<InputBlocker*>(c.get())) item = "InputBlocker";
            else if (dynamic_cast<SelectionMark*>(c.get())) item = "SelectionMark";
            else continue;
            // Both notes can stand together, as in: Button (not interactable) (disabled).
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->interactable()) item += " (not interactable)";
            if (!c->enabled()) item += " (disabled)";
            out += " | " + item;
        }
        out += '\n';
    });
    // Each visited object writes at least its line break, so an empty string means that none was
    // visited.
    if (out.empty()) out = "(no objects)\n";
    return out;
}

// Climbs to the root and puts each parent in front, giving for example Canvas/Menu/Play. SplitPath
// reads that form back, except where a name itself contains a slash.
std::string UiDriver::PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

}  // namespace engine
