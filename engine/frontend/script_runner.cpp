/*
 * Runs the engine frame by frame and feeds it commands. While waiting_ holds a command, each turn
 * of the loop in Run checks that one again and leaves the feed alone; otherwise it polls for the
 * next item and hands a command to Begin. Begin sets the start time and, for commands that can
 * wait, the deadline; success clears waiting_ where it is found, failure is reported first and
 * cleared in Run. The engine steps after the command, then the screen is printed, so a block shows
 * the command's effect. promptOpen_ tells the output helpers whether a prompt has to be ended
 * first.
 */
#include "engine/frontend/script_runner.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/frontend/ui_driver.h"
#include "engine/platform/app.h"
#include "engine/ui/toast_feed.h"

namespace engine::frontend {
namespace {

// Frames step float seconds into a double clock; a wait of 1 s must not need a 61st frame.
constexpr double kSlack = 1e-6;
// Engine seconds a typed tap or type waits quietly before it says what it waits for.
constexpr double kAnnounceWaitAfter = 1.0;

}  // namespace

// This toast cursor is separate from the printer's, so a toast that was already printed can still
// meet an expectation.
ScriptRunner::ScriptRunner(Engine& engine, FramePacer& pacer, std::ostream& out, std::ostream& err,
                           Options options)
    : engine_(engine),
      pacer_(pacer),
      out_(out),
      err_(err),
      options_(options),
      printer_(engine, out),
      toastCursor_(ToastFeed::NextSeq()) {}

// Run calls this on every idle turn; the open flag keeps the prompt from being written again each
// frame.
void ScriptRunner::ShowPrompt() {
    if (!options_.interactive || promptOpen_) return;
    out_ << "> " << std::flush;
    promptOpen_ = true;
}

void ScriptRunner::EndPromptLine() {
    if (!promptOpen_) return;
    out_ << "\n" << std::flush;
    promptOpen_ = false;
}

void ScriptRunner::TookLine(const std::string& typed) {
    if (promptOpen_) {
        // At a terminal the player's own Enter ended the prompt's line; input that is not
        // echoed (a pipe) is written after the prompt, so the output reads as a session.
        if (options_.echo) out_ << typed << "\n" << std::flush;
        promptOpen_ = false;
    } else if (options_.echo) {
        out_ << "> " << typed << "\n" << std::flush;
    }
}

void ScriptRunner::PrintScreen() {
    std::string block = printer_.TakeChanges();
    if (block.empty()) return;
    EndPromptLine();
    out_ << block << std::flush;
}

// Needs waiting_ still set, since the line number comes from it; Run clears it afterwards. `out_`
// is flushed before anything goes to `err_`, so the two keep their order when they share a
// terminal.
void ScriptRunner::Fail(const std::string& reason) {
    EndPromptLine();
    out_ << std::flush;
    err_ << "failed";
    if (waiting_ && waiting_->line > 0) err_ << " at line " << waiting_->line;
    err_ << ": " << reason << "\n" << std::flush;
}

ScriptRunner::Progress ScriptRunner::Begin(const Command& c) {
    // The copy outlives the feed item, which is gone by the next turn of the loop in Run.
    waiting_ = c;
    startedAt_ = Time::unscaledTime();
    toldWaiting_ = false;
    switch (c.kind) {
        case Command::Kind::Dump:
            EndPromptLine();
            out_ << UiDriver(engine_).Dump(!c.all) << std::flush;
            waiting_.reset();
            return Progress::Done;
        case Command::Kind::Help:
            EndPromptLine();
            out_ << CommandHelp() << std::flush;
            waiting_.reset();
            return Progress::Done;
        case Command::Kind::Quit:
            waiting_.reset();
            return Progress::Done;
        case Command::Kind::Wait:
            // A wait of 0 is already over in the check that follows, yet it still costs the one
            // frame that Run steps.
            deadline_ = Time::unscaledTime() + c.seconds - kSlack;
            return Check();
        case Command::Kind::Tap:
        case Command::Kind::TapWorld:
        case Command::Kind::Type:
        case Command::Kind::ExpectScene:
        case Command::Kind::ExpectText:
        case Command::Kind::ExpectToast:
            // The check follows at once, so something already on the screen is met without waiting
            // a frame.
            deadline_ = Time::unscaledTime() + options_.expectTimeout - kSlack;
            return Check();
    }
    return Progress::Done;
}

// Tries the action first and looks at the time afterwards, so an element that becomes ready in the
// very frame of the deadline is still used. Until then the action is tried again each frame, and
// the reason that gets reported is the one from the last try.
ScriptRunner::Progress ScriptRunner::TryAct(const Command& c, bool timeUp) {
    UiDriver driver(engine_);
    DriverResult r;
    switch (c.kind) {
        case Command::Kind::Tap: r = driver.Tap(c.name, c.index); break;
        case Command::Kind::TapWorld: r = driver.TapWorld(static_cast<float>(c.x), static_cast<float>(c.y)); break;
        default: r = driver.Type(c.name, c.text, c.index); break;
    }
    if (r) {
        waiting_.reset();
        return Progress::Done;
    }
    // Only a refusal that may pass is worth waiting for; a lasting one falls through to the
    // failure below even with time left.
    if (!r.lasting && !timeUp) {
        // A typed command that does not act at once says what it waits for, so a mistyped
        // name does not look like a hang.
        const double waited = Time::unscaledTime() - startedAt_;
        if (options_.interactive && !toldWaiting_ && waited >= kAnnounceWaitAfter) {
            EndPromptLine();
            err_ << ToString(c) << ": waiting up to " << fmt::format("{:g}", options_.expectTimeout)
                 << " s: " << r.reason << "\n"
                 << std::flush;
            toldWaiting_ = true;
        }
        return Progress::Waiting;
    }
    Fail(ToString(c) + ": " + r.reason);
    return Progress::Failed;
}

ScriptRunner::Progress ScriptRunner::Check() {
    // This refers into waiting_, so nothing may read it after a reset.
    const Command& c = *waiting_;
    bool timeUp = Time::unscaledTime() >= deadline_;
    bool met = false;
    switch (c.kind) {
        case Command::Kind::Tap:
        case Command::Kind::TapWorld:
        case Command::Kind::Type: return TryAct(c, timeUp);
        case Command::Kind::Wait: met = timeUp; break;
        case Command::Kind::ExpectScene: met = engine_.ActiveSceneName() == c.name; break;
        case Command::Kind::ExpectText: met = UiDriver(engine_).AnyShownTextContains(c.text); break;
        case Command::Kind::ExpectToast:
            for (const auto& t : ToastFeed::Since(toastCursor_)) {
                if (t.text.find(c.text) != std::string::npos) {
                    // The cursor moves just past the match. With toasts 5, 6 and 7 and a match on
                    // 6 it becomes 7: toast 5 is passed over for good, while 7 can meet the next
                    // expectation. Without a match it stays, and the same toasts are looked at
                    // again next frame.
                    toastCursor_ = t.seq + 1;
                    met = true;
                    break;
                }
            }
            break;
        default: met = true; break;
    }
    if (met) {
        waiting_.reset();
        return Progress::Done;
    }
    // A wait cannot get past this line, because for it met and timeUp are the same. The default
    // branch below therefore serves expect-toast alone.
    if (!timeUp) return Progress::Waiting;
    auto seconds = fmt::format("{:g}", options_.expectTimeout);
    switch (c.kind) {
        case Command::Kind::ExpectScene:
            Fail(fmt::format("{}: the scene is \"{}\" after {} s", ToString(c), engine_.ActiveSceneName(), seconds));
            break;
        case Command::Kind::ExpectText:
            Fail(fmt::format("{}: no shown text contains \"{}\" after {} s", ToString(c), c.text, seconds));
            break;
        default:
            Fail(fmt::format("{}: no new toast contains \"{}\" after {} s", ToString(c), c.text, seconds));
            break;
    }
    return Progress::Failed;
}

// Returns the exit code. The screen is printed once before the first command, so the start state
// is seen even if that command changes it.
int ScriptRunner::Run(CommandFeed& feed) {
    PrintScreen();
    while (true) {
        Progress progress = Progress::Done;
        if (waiting_) {
            progress = Check();
        } else {
            ShowPrompt();
            auto item = feed.Poll();
            switch (item.kind) {
                // The end is only noticed when no command is waiting, so the last command has
                // finished or failed by then. No further frame is stepped.
                case CommandFeed::Item::Kind::End: EndPromptLine(); return 0;
                case CommandFeed::Item::Kind::Nothing: break;
                case CommandFeed::Item::Kind::Blank:
                    // At a terminal the Enter of the empty line took the prompt's line with it.
                    if (!options_.echo) promptOpen_ = false;
                    break;
                case CommandFeed::Item::Kind::Error:
                    TookLine(item.line);
                    err_ << "error: " << item.error << "\n" << CommandHelp() << std::flush;
                    break;
                case CommandFeed::Item::Kind::Command:
                    // The echo shows the parsed command written out again, which may differ from
                    // what was typed; a malformed line is echoed as it was.
                    TookLine(ToString(item.command));
                    if (item.command.kind == Command::Kind::Quit) return 0;
                    progress = Begin(item.command);
                    break;
            }
        }
        // Fail has already used the line number, so waiting_ can go now. An interactive run
        // carries on below with its frame.
        if (progress == Progress::Failed) {
            waiting_.reset();
            if (!options_.interactive) {
                if (options_.echo) err_ << "object tree:\n" << UiDriver(engine_).Dump() << std::flush;
                return 1;
            }
        }
        // Even a command done at once costs its frame, as a player's action would.
        engine_.Step(pacer_.NextFrame());
        // The print comes before the quit test, so a change made by the last frame is still shown.
        PrintScreen();
        if (App::IsQuitRequested()) {
            // Quitting does not fulfil an expectation: a script must not pass because the app left.
            if (waiting_ && waiting_->kind != Command::Kind::Wait) {
                Fail(ToString(*waiting_) + ": the app quit first");
                return options_.interactive ? 0 : 1;
            }
            EndPromptLine();
            return 0;
        }
    }
}

}  // namespace engine::frontend
