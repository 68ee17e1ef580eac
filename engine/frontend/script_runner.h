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
// - tap / type act at once; a refusal (nothing shown of that name, under a blocker, not
//   interactable) fails the run.
// - wait lets SECONDS of unscaled engine time pass (real time where the pacer is real-speed).
// - expect-scene / expect-text / expect-toast hold the feed until what they expect is there,
//   for up to 30 s of unscaled engine time, then fail. expect-text: some shown Text contains
//   TEXT. expect-toast: a toast posted after the last toast an expect-toast matched (or after
//   the runner started) contains TEXT; the toast it matches is used up.
// - quit, the end of the feed, and the game quitting the app (App::Quit) end the run with 0
//   after the current frame (but an expect- still waiting fails); a failure prints why and
//   ends the run with 1.
//   A malformed line from an interactive feed is reported and skipped.
class ScriptRunner {
public:
    struct Options {
        bool echo = false;            // print each command ("> tap X") before running it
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
    void Fail(const std::string& reason);

    Engine& engine_;
    FramePacer& pacer_;
    std::ostream& out_;
    std::ostream& err_;
    Options options_;
    ScreenPrinter printer_;
    uint64_t toastCursor_;
    std::optional<Command> waiting_;
    double deadline_ = 0;
};

}  // namespace engine::frontend
