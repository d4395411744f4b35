// SPDX-License-Identifier: GPL-3.0-or-later

// SIGINT, SIGTERM and SIGHUP as calls on the event thread. The signal handler only writes the signal's
// number into a pipe; a socket notifier on the pipe's other end makes the call from the event loop, so the
// program's own code never runs inside a signal handler. While the watcher lives, these signals no longer
// end the process by themselves: a second one arriving while the program ends in order is only reported
// again, and cuts nothing short.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace vellora::qt {

class TerminationSignals final : public QObject {
  public:
    // `onSignal` runs on the event thread, once for every signal received, from whatever event processing
    // is going on then (also a nested one). Construct after the application object; one at a time.
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    // Gives the three signals back their default action.
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the handlers are installed (false when no pipe could be made).
    bool Active() const { return notifier_ != nullptr; }

  private:
    void Drain();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vellora::qt
