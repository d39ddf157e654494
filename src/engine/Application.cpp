/*
 * Keeps the process-wide run state in one struct and passes focus and pause changes on to the
 * current World, if there is one.
 */
#include "engine/Application.h"

#include "engine/World.h"

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = 60;
    bool quit = false;
    bool headless = false;
    bool focused = true;
    int exitCode = 0;
};

// Built on first use, so it is ready even for a call made during static initialisation.
AppState& A() {
    static AppState state;
    return state;
}

}  // namespace

void Application::SetTargetFrameRate(int fps) {
    A().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return A().targetFrameRate;
}
// Quit(0), Quit(3), Quit(1) in that order leaves 3.
void Application::Quit(int exitCode) {
    // The first failure wins: a later plain quit, or a later failure, must not hide it.
    if (!A().quit || A().exitCode == 0) A().exitCode = exitCode;
    A().quit = true;
}
int Application::ExitCode() {
    return A().exitCode;
}
bool Application::QuitRequested() {
    return A().quit;
}
bool Application::IsHeadless() {
    return A().headless;
}
bool Application::HasFocus() {
    return A().focused;
}

void Application::NotifyFocus(bool focused) {
    if (A().focused == focused) return;
    // Stored before the broadcast, so a handler that calls HasFocus sees the new value.
    A().focused = focused;
    if (World* world = World::Get()) world->BroadcastFocus(focused);
}

void Application::NotifyPause(bool paused) {
    if (World* world = World::Get()) world->BroadcastPause(paused);
}

void Application::Reset(bool headless) {
    // Replaces the whole state, so a pending quit and its exit code are dropped too.
    A() = AppState{.headless = headless};
}

}  // namespace engine
