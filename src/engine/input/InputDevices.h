#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/EngineOptions.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSnapshot.h"

namespace engine {

class InputRecorder;
class SdlInputBackend;

// The input device layer. At the start of every frame (after the window has pumped SDL's
// events) it moves the devices on by one frame, applies the frame's events in order and so
// freezes the snapshot that Input hands out until the next frame.
//
// Where events come from: the live devices (window runs only), or a replay file
// (--input FILE, which replaces the live devices), plus whatever code injects. --record FILE
// writes every applied event, so a recording replays to the same snapshots. The module runs
// in every engine, also headless and in tests, so replays and injected input work there; the
// live devices are read only in a windowed run without a replay.
class InputDevices final : public EngineModule {
  public:
    // A replay file that is missing or malformed stops the run before its first frame: the
    // message names the file and line, and the process exits with this code.
    static constexpr int kBadReplayExitCode = 3;

    explicit InputDevices(const EngineOptions& options);
    ~InputDevices() override;
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The running engine's device layer, or null.
    static InputDevices* Get();

    // Queues an event for the next frame's snapshot, after that frame's live and replayed
    // events: the path tests and the autoplayer use.
    void Inject(const InputEvent& event);
    void Inject(const std::vector<InputEvent>& events);
    bool IsReplaying() const { return replay_.has_value(); }

    const InputSnapshot& Snapshot() const { return snapshot_; }

    // Rumbles the live gamepad, if one is connected.
    void Vibrate();

    void BeginFrame() override;

  private:
    std::unique_ptr<SdlInputBackend> live_;
    std::optional<InputReplay> replay_;
    std::unique_ptr<InputRecorder> recorder_;
    std::vector<InputEvent> injected_;
    InputSnapshot snapshot_;
};

}  // namespace engine
