/*
 * Gathers each frame's input events from the replay, the live devices and injected code into one
 * list, applies it to the snapshot and records it. The constructor picks the sources from the
 * options and registers the object for Get.
 */
#include "engine/input/InputDevices.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/SdlInputBackend.h"

namespace engine {
namespace {

InputDevices* gDevices = nullptr;

}  // namespace

InputDevices::InputDevices(const EngineOptions& options) {
    if (!options.inputReplay.empty()) {
        std::string error;
        replay_ = InputReplay::Load(options.inputReplay, error);
        if (!replay_) {
            // A half-played replay would make an end-to-end run pass or fail by accident.
            Log::Error("input replay " + error);
            Application::Quit(kBadReplayExitCode);
        }
    }
    // A replay shuts out the live devices unless it is to be played through the window; headless
    // runs have none.
    if (options.withWindow && !options.headless && (!replay_ || options.replayThroughWindow)) {
        live_ = std::make_unique<SdlInputBackend>();
    }
    if (!options.inputRecord.empty()) {
        recorder_ = std::make_unique<InputRecorder>(options.inputRecord);
        if (!recorder_->IsOpen()) {
            Log::Error("cannot write the input recording " + options.inputRecord.string());
            Application::Quit(kOutputFailedExitCode);
            // Dropped so BeginFrame does not record to a file that never opened.
            recorder_.reset();
        }
    }
    gDevices = this;
}

InputDevices::~InputDevices() {
    // Unregisters only itself: if another instance was constructed later, Get keeps returning that
    // one.
    if (gDevices == this) gDevices = nullptr;
}

InputDevices* InputDevices::Get() {
    return gDevices;
}

void InputDevices::Inject(const InputEvent& event) {
    injected_.push_back(event);
}

void InputDevices::Inject(const std::vector<InputEvent>& events) {
    injected_.insert(injected_.end(), events.begin(), events.end());
}

void InputDevices::Vibrate() {
    if (live_) live_->Rumble();
}

void InputDevices::BeginFrame() {
    long long frame = Time::FrameCount();
    std::vector<InputEvent> events;
    if (replay_ && live_) {
        // Read back in a later frame, once the window has polled them.
        for (const InputEvent& e : replay_->TakeUpTo(frame))
            live_->Post(e);
        events = live_->TakeEvents();
    } else if (replay_) {
        events = replay_->TakeUpTo(frame);
    } else if (live_) {
        events = live_->TakeEvents();
    }
    events.insert(events.end(), injected_.begin(), injected_.end());
    // Emptied so that an injected event is applied in one frame only.
    injected_.clear();

    // Comes before the events are applied, since moving on clears edges such as a gamepad button's
    // went-down and would wipe those set this frame.
    snapshot_.NextFrame();
    for (const InputEvent& e : events)
        snapshot_.Apply(e);
    // Gets the merged list, so injected events are part of the recording as well.
    if (recorder_) recorder_->Record(frame, events);
}

}  // namespace engine
