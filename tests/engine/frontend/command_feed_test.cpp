/*
 * Feeds text through a real pipe to check that a line feed turns it into commands without
 * blocking. A poll takes at most one line and reports nothing while a line is incomplete; once the
 * writer closes, the remainder counts as a line and the end follows. The second test connects such
 * a feed to the script runner and a login scene to check a whole interactive run.
 */
#include "engine/frontend/command_feed.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "engine/frontend/script_runner.h"
#include "engine/testing/test_engine.h"
#include "engine/ui/button.h"
#include "tests/engine/frontend/frontend_fixtures.h"

namespace {

using engine::frontend::CommandFeed;
using engine::frontend::FdLineFeed;
using Kind = CommandFeed::Item::Kind;

// Owns both ends of a pipe and closes them when it goes out of scope, so a feed reading from it
// must not be used afterwards.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        CloseWrite();
        ::close(fds_[0]);
    }
    int readEnd() const { return fds_[0]; }
    void Write(const std::string& s) { ASSERT_EQ(::write(fds_[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void CloseWrite() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        // Marks the end as closed, so the destructor does not close the same descriptor twice.
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

TEST(FdLineFeed, HandsOutWholeLinesWithoutWaitingForMore) {
    Pipe pipe;
    FdLineFeed feed(pipe.readEnd());
    EXPECT_EQ(feed.Poll().kind, Kind::Nothing);

    pipe.Write("tap Handle");
    EXPECT_EQ(feed.Poll().kind, Kind::Nothing) << "half a line is not a command yet";
    // The first piece completes the half line already sent, giving "tap HandleLogin". The final
    // "quit" has no newline and has to wait.
    pipe.Write("Login\n\n# note\nfly away\nwait 1\nquit");
    auto tap = feed.Poll();
    ASSERT_EQ(tap.kind, Kind::Command);
    EXPECT_EQ(tap.command.name, "HandleLogin");
    EXPECT_EQ(feed.Poll().kind, Kind::Blank) << "each line taken is told, so a prompt can follow it";
    EXPECT_EQ(feed.Poll().kind, Kind::Blank);
    auto bad = feed.Poll();
    EXPECT_EQ(bad.kind, Kind::Error);
    EXPECT_EQ(bad.error, "unknown command \"fly\"");
    EXPECT_EQ(bad.line, "fly away");
    EXPECT_EQ(feed.Poll().command.kind, engine::frontend::Command::Kind::Wait);
    EXPECT_EQ(feed.Poll().kind, Kind::Nothing) << "\"quit\" may still go on";

    pipe.CloseWrite();
    // With the writer closed nothing can extend "quit", so it is now handed out as a command.
    EXPECT_EQ(feed.Poll().command.kind, engine::frontend::Command::Kind::Quit);
    EXPECT_EQ(feed.Poll().kind, Kind::End);
}

TEST(FdLineFeed, InteractiveRunSkipsAMalformedLineAndEndsWithTheInput) {
    engine::testing::TestEngine te;
    frontend_test::RegisterLoginScenes(te.engine());
    te.engine().LoadScene("Login");
    te.Step();
    Pipe pipe;
    pipe.Write("press HandleLogin\ntype loginInput bob\ntap HandleLogin\n");
    // The input holds no quit command, so it is the closed pipe that lets Run return.
    pipe.CloseWrite();
    frontend_test::FakeClock clock;
    engine::frontend::FramePacer pacer(clock, true);
    std::ostringstream out, err;
    engine::frontend::ScriptRunner runner(te.engine(), pacer, out, err);
    FdLineFeed feed(pipe.readEnd());

    // A malformed line is reported on err but does not change the exit code, and the commands
    // after it still run.
    EXPECT_EQ(runner.Run(feed), 0);
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "error: unknown command \"press\"");
    EXPECT_EQ(te.engine().ActiveSceneName(), "Main");
    EXPECT_EQ(out.str().find("> "), std::string::npos) << "typed commands are not echoed";
}

}  // namespace
