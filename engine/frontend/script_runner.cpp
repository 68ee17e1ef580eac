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

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, FramePacer& pacer, std::ostream& out, std::ostream& err,
                           Options options)
    : engine_(engine),
      pacer_(pacer),
      out_(out),
      err_(err),
      options_(options),
      printer_(engine, out),
      toastCursor_(ToastFeed::NextSeq()) {}

void ScriptRunner::Fail(const std::string& reason) {
    out_ << std::flush;
    err_ << "failed";
    if (waiting_ && waiting_->line > 0) err_ << " at line " << waiting_->line;
    err_ << ": " << reason << "\n" << std::flush;
}

ScriptRunner::Progress ScriptRunner::Begin(const Command& c) {
    if (options_.echo) out_ << "> " << ToString(c) << "\n" << std::flush;
    waiting_ = c;
    UiDriver driver(engine_);
    switch (c.kind) {
        case Command::Kind::Tap:
        case Command::Kind::Type: {
            auto r = c.kind == Command::Kind::Tap ? driver.Tap(c.name, c.index) : driver.Type(c.name, c.text, c.index);
            if (!r) {
                Fail(ToString(c) + ": " + r.reason);
                return Progress::Failed;
            }
            waiting_.reset();
            return Progress::Done;
        }
        case Command::Kind::Dump:
            out_ << driver.Dump() << std::flush;
            waiting_.reset();
            return Progress::Done;
        case Command::Kind::Quit:
            waiting_.reset();
            return Progress::Done;
        case Command::Kind::Wait:
            deadline_ = Time::unscaledTime() + c.seconds - kSlack;
            return Check();
        case Command::Kind::ExpectScene:
        case Command::Kind::ExpectText:
        case Command::Kind::ExpectToast:
            deadline_ = Time::unscaledTime() + options_.expectTimeout - kSlack;
            return Check();
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::Check() {
    const Command& c = *waiting_;
    bool timeUp = Time::unscaledTime() >= deadline_;
    bool met = false;
    switch (c.kind) {
        case Command::Kind::Wait: met = timeUp; break;
        case Command::Kind::ExpectScene: met = engine_.ActiveSceneName() == c.name; break;
        case Command::Kind::ExpectText: met = UiDriver(engine_).AnyShownTextContains(c.text); break;
        case Command::Kind::ExpectToast:
            for (const auto& t : ToastFeed::Since(toastCursor_)) {
                if (t.text.find(c.text) != std::string::npos) {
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

int ScriptRunner::Run(CommandFeed& feed) {
    printer_.PrintIfChanged();
    while (true) {
        Progress progress = Progress::Done;
        if (waiting_) {
            progress = Check();
        } else {
            auto item = feed.Poll();
            switch (item.kind) {
                case CommandFeed::Item::Kind::End: return 0;
                case CommandFeed::Item::Kind::Nothing: break;
                case CommandFeed::Item::Kind::Error:
                    err_ << "error: " << item.error << "\n" << CommandHelp() << std::flush;
                    break;
                case CommandFeed::Item::Kind::Command:
                    if (item.command.kind == Command::Kind::Quit) {
                        if (options_.echo) out_ << "> quit\n" << std::flush;
                        return 0;
                    }
                    progress = Begin(item.command);
                    break;
            }
        }
        if (progress == Progress::Failed) {
            if (options_.echo) err_ << "object tree:\n" << UiDriver(engine_).Dump() << std::flush;
            return 1;
        }
        // Even a command done at once costs its frame, as a player's action would.
        engine_.Step(pacer_.NextFrame());
        printer_.PrintIfChanged();
        if (App::IsQuitRequested()) {
            // Quitting does not fulfil an expectation: a script must not pass because the app left.
            if (waiting_ && waiting_->kind != Command::Kind::Wait) {
                Fail(ToString(*waiting_) + ": the app quit first");
                return 1;
            }
            return 0;
        }
    }
}

}  // namespace engine::frontend
