#pragma once
#include <string>
#include <vector>

namespace engine {

// The app's own requests to the platform: opening a link in the browser and quitting.
class App {
public:
    // Records the link; unless in record-only mode, also hands it to the desktop's opener.
    // An empty link is refused with a warning.
    static void OpenUrl(const std::string& url);
    // Every link asked for since the last reset, in order (tests and the script runner read it).
    static const std::vector<std::string>& OpenedUrls();

    // On by default, so that tests and script runs never start a browser; the interactive
    // terminal frontend turns it off.
    static void SetRecordOnly(bool recordOnly);
    static bool IsRecordOnly();

    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Blocks until every opener started so far has exited, so none is left as a zombie.
    static void WaitForOpeners();

    // Clears the recorded links and the quit request and turns record-only back on.
    static void Reset();
};

}  // namespace engine
