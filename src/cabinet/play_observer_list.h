// SPDX-License-Identifier: GPL-3.0-or-later

// Several observers behind the cabinet's one: each is told everything, in the order added.
#pragma once

#include <vector>

#include "cabinet/play_observer.h"

namespace vellora {

class PlayObserverList final : public PlayObserver {
  public:
    // `observer` must outlive the list or be removed first.
    void Add(PlayObserver* observer) { observers_.push_back(observer); }
    void Clear() { observers_.clear(); }

    void VisitStarted() override {
        for (PlayObserver* o : observers_) o->VisitStarted();
    }
    void GameEvaluated(const SeenGame& game) override {
        for (PlayObserver* o : observers_) o->GameEvaluated(game);
    }
    void VisitEnded() override {
        for (PlayObserver* o : observers_) o->VisitEnded();
    }

  private:
    std::vector<PlayObserver*> observers_;
};

}  // namespace vellora
