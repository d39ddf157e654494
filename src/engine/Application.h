#pragma once

#include "engine/Event.h"

namespace engine {

// The exit code of a run that could not write what it was asked to (a screenshot, the sound
// file, an input recording, the stored progress) or could not draw at all.
inline constexpr int kOutputFailedExitCode = 1;

// Process-level facts and requests: frame rate, quitting, focus, platform.
class Application {
  public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    // Ends the run after the current frame; the process exits with the code. Also a failure
    // found while stopping (say, a screenshot that cannot be written) sets the exit code.
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    // Desktop build: never a phone or tablet.
    static bool IsMobilePlatform() { return false; }
    // Orientation requests matter only on phones; on desktop the window stays as it is.
    static void SetPortraitOnly() {}
    // The game always runs (there is no editor).
    static bool IsPlaying() { return true; }
    static bool IsHeadless();
    static bool HasFocus();

    // Called by the window layer; forwards to every live component.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);

    static void Reset(bool headless);
};

}  // namespace engine
