#include "engine/QuitSignals.h"

#include <csignal>

namespace engine {
namespace {

volatile std::sig_atomic_t gReceived = 0;

void OnSignal(int) {
    gReceived = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    gReceived = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on (the writer's disk calls among them); the second signal is final.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &interrupt_);
    sigaction(SIGTERM, &action, &terminate_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGTERM, &terminate_, nullptr);
}

bool QuitSignals::Received() {
    return gReceived != 0;
}

}  // namespace engine
