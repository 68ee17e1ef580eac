#pragma once
#include "engine/core/engine.h"

#include <string>
#include <vector>

namespace engine {

class BoardView;

// The outcome of a driver action; `reason` says why it was refused. `lasting` marks a refusal
// that waiting cannot mend (the element is of the wrong kind), as opposed to one that may
// pass once the screen moves on (not there yet, hidden, covered, not interactable).
struct DriverResult {
    bool ok = false;
    std::string reason;
    bool lasting = false;
    explicit operator bool() const { return ok; }
};

// What a player sees of one thing on screen, as the frontend lists it: an element to act on,
// the blocking overlay or a popup with its message, or a text of none of them.
struct ShownElement {
    enum class Kind { Button, Input, Toggle, Slider, Overlay, Popup, Text };
    GameObject* object = nullptr;
    Kind kind = Kind::Button;
    // The object's name; for elements "name[K]" when an earlier shown object has the same name.
    std::string name;
    // button, toggle: its label (the first text of its subtree); input: what is shown; slider:
    // the value; overlay, popup: its message (its first shown text); text: the text.
    std::string label;
    // button, toggle, input, slider: the other shown texts of its subtree (a row's second line).
    std::vector<std::string> texts;
    bool on = false;        // toggle
    bool selected = false;  // element: a SelectionMark inside it is shown
    bool interactable = true;
};

// Drives the interface as a player would, for tests and the terminal frontend.
//
// Lookup: a NAME matches objects of that name; a path "a/b/c" matches an object named c whose
// parent is b and grandparent a (the path is the end of its ancestry). Matches come in draw
// order (tree order, see InputBlocker); objects being destroyed are left out. "Shown" means
// active in the hierarchy. Actions take the K-th shown match (K from 1), as a player can only
// touch what is on screen.
class UiDriver {
public:
    UiDriver();  // the current engine
    explicit UiDriver(Engine& engine) : engine_(&engine) {}

    std::vector<GameObject*> FindAll(const std::string& nameOrPath) const;
    // The first match, shown or not; null when none.
    GameObject* Find(const std::string& nameOrPath) const;
    // The K-th shown match; null when there are fewer.
    GameObject* FindShown(const std::string& nameOrPath, int k = 1) const;

    // Fires a Button's click, or flips a Toggle, on the K-th shown match. Refused when there
    // is none, when it is neither, when a blocker lies above it, when canvas groups let touches
    // pass through it, or when it is not interactable.
    DriverResult Tap(const std::string& nameOrPath, int k = 1);
    // Feeds a touch (press, release a frame later) at the main camera's screen point of world
    // (x, y), with no interface element under it, as a finger on the game world. Refused when
    // there is no main camera or while a shown blocker lies over the screen.
    DriverResult TapWorld(float x, float y);
    // Types `text` into an InputField as a player would (replace, then end of edit).
    DriverResult Type(const std::string& nameOrPath, const std::string& text, int k = 1);
    // Drags a Slider's handle to `value` (in the slider's own units; it clamps and rounds).
    DriverResult Drag(const std::string& nameOrPath, float value, int k = 1);

    // The text of the first shown match (else the first match): its Text, or its InputField's
    // text, or the first Text in its subtree (a button's label). Empty when there is none.
    std::string Text(const std::string& nameOrPath) const;
    bool IsShown(const std::string& nameOrPath) const { return FindShown(nameOrPath) != nullptr; }
    // How opaque the first shown match is drawn: its canvas groups' alpha times its Image's or
    // Text's colour alpha; 0 when nothing of that name is shown.
    float Alpha(const std::string& nameOrPath) const;

    // Whether some shown Text contains `fragment` (a substring; rich-text tags are part of
    // the text).
    bool AnyShownTextContains(const std::string& fragment) const;
    // What is shown and under no blocker, in draw order: buttons, input fields, toggles and
    // sliders (each with the texts of its subtree), the blocking overlay (an InputBlocker that
    // blocks; a popup's dim background is left out for the popup itself), shown popups, and
    // every other shown, non-empty text. A popup's or overlay's first text is its message;
    // texts inside an element belong to the innermost one.
    // Boards (BoardView) are left out: see ShownBoards.
    std::vector<ShownElement> ShownElements() const;
    // The enabled boards of shown objects under no blocker, in draw order.
    std::vector<const BoardView*> ShownBoards() const;

    // The tree, one object a line: name, "(inactive)" when switched off, its elements with
    // their texts and values. `shownOnly` leaves out inactive objects and their subtrees.
    std::string Dump(bool shownOnly = false) const;

    // "root/child/name", for messages.
    static std::string PathOf(const GameObject& object);

private:
    Engine* engine_;
};

}  // namespace engine
