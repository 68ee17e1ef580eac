#pragma once
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/frontend/command_feed.h"
#include "engine/frontend/frame_pacer.h"
#include "engine/frontend/screen_printer.h"

namespace engine::frontend {

// The frame loop of the terminal frontend: takes at most one command per frame from its
// feed, steps the engine at the pacer's speed and prints the screen whenever it changes.
//
// - tap / type wait, as a browser-automation action does, until their element exists, is
//   shown, is interactable and lies under no blocking overlay, then act; after 30 s of
//   unscaled engine time they fail with the last reason seen. tap-world waits the same way for
//   a main camera and for no blocker over the screen. An element of the wrong kind
//   (a tap on a text, typing into a button) fails at once: no wait mends it.
// - wait lets SECONDS of unscaled engine time pass (real time where the pacer is real-speed).
// - expect-scene / expect-text / expect-toast hold the feed until what they expect is there,
//   for up to 30 s of unscaled engine time, then fail. expect-text: some shown Text contains
//   TEXT. expect-toast: a toast posted after the last toast an expect-toast matched (or after
//   the runner started) contains TEXT; the toast it matches is used up.
// - dump prints the shown objects, dump --all the whole tree; help the commands.
// - quit, the end of the feed, and the game quitting the app (App::Quit) end the run after
//   the current frame.
//
// A script (not interactive) ends with 0, or with 1 at the first command that fails (an
// expect- still waiting when the app quits fails too), printing why and the object tree. An
// interactive run (commands typed on standard input) is forgiving: a failing command or a
// malformed line prints why and the run goes on; it ends with 0. While it waits for a line
// it shows the prompt "> " on its own line, never in front of a screen block.
class ScriptRunner {
public:
    struct Options {
        bool echo = false;            // print each command ("> tap X") before running it
        bool interactive = false;     // forgiving, with a prompt (see above)
        double expectTimeout = 30.0;  // seconds of engine time
    };

    ScriptRunner(Engine& engine, FramePacer& pacer, std::ostream& out, std::ostream& err, Options options);
    ScriptRunner(Engine& engine, FramePacer& pacer, std::ostream& out, std::ostream& err)
        : ScriptRunner(engine, pacer, out, err, Options{}) {}

    int Run(CommandFeed& feed);

private:
    enum class Progress { Done, Waiting, Failed };
    Progress Begin(const Command& command);
    Progress Check();
    Progress TryAct(const Command& command, bool timeUp);
    void Fail(const std::string& reason);
    // Output helpers that keep the prompt off every other line.
    void ShowPrompt();
    void EndPromptLine();
    void TookLine(const std::string& typed);
    void PrintScreen();

    Engine& engine_;
    FramePacer& pacer_;
    std::ostream& out_;
    std::ostream& err_;
    Options options_;
    ScreenPrinter printer_;
    uint64_t toastCursor_;
    std::optional<Command> waiting_;
    double startedAt_ = 0;
    double deadline_ = 0;
    bool toldWaiting_ = false;  // interactive: the wait for an element was announced
    bool promptOpen_ = false;   // "> " ends the last line written to `out_`
};

}  // namespace engine::frontend
