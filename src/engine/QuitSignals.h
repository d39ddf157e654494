#pragma once

#include <signal.h>

namespace engine {

// While one lives, SIGINT and SIGTERM ask the game to quit as closing its window does: the frame
// in hand ends, the saves are waited for and the process exits normally. A second signal of the
// same kind ends the process at once, as it would have without this.
class QuitSignals {
  public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // A signal came since this one was made.
    static bool Received();

  private:
    struct sigaction interrupt_ {};
    struct sigaction terminate_ {};
};

}  // namespace engine
