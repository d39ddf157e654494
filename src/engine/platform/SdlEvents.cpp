/*
 * Keeps one process-wide list of callbacks and hands each SDL event to them in the order they were
 * added.
 */
#include "engine/platform/SdlEvents.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
    int handle;
    SdlEvents::Listener listener;
};

std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

}  // namespace

int SdlEvents::AddListener(Listener listener) {
    // Handles count up from 1 and are not reused, so removing an old handle a second time does
    // nothing.
    static int next = 1;
    Listeners().push_back({next, std::move(listener)});
    return next++;
}

void SdlEvents::RemoveListener(int handle) {
    std::erase_if(Listeners(), [handle](const Entry& e) { return e.handle == handle; });
}

void SdlEvents::Dispatch(const SDL_Event& event) {
    // Copy: a listener may add or remove listeners.
    std::vector<Entry> listeners = Listeners();
    for (const Entry& e : listeners)
        e.listener(event);
}

}  // namespace engine
