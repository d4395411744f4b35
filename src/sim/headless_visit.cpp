// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/headless_visit.h"

#include <stdexcept>
#include <string>

#include "cabinet/sprite_regions.h"
#include "cabinet/visit_start.h"

namespace vellora::sim {

HeadlessVisit::HeadlessVisit(const VisitOptions& options)
    : window_(loop_, options.pictures), factory_(options.pictures) {
    // The sprite sheet's pixels do not matter to the rules: cut the pictures from a blank sheet.
    const auto sheet = factory_.Create(kSheetWidth, kSheetHeight);
    std::string error;
    pictures_ = CabinetPictures::Cut(factory_, *sheet, error);
    if (!pictures_) throw std::runtime_error("cannot cut the cabinet pictures: " + error);
    cabinet_ = std::make_unique<Cabinet>(
        machine_, CabinetPlatform{loop_, desktop_, window_, sound_, factory_}, *pictures_, view_);
    view_.onReturn = [this] {
        // GoalReached leaves the credit at the goal, GameOver below it.
        end_ = machine_.player().coins >= kCreditGoal ? VisitEnd::Goal : VisitEnd::GameOver;
    };

    // Program start.
    cabinet_->Startup();

    // A fresh player in slot 0.
    machine_.state.currentPlayer = 0;
    PlayerRecord& p = machine_.player();
    p = PlayerRecord{};
    p.name = "vellora-sim";
    p.registered = true;
    p.coins = options.coin;
    p.dot = options.dot;

    // The menu's start action, seeded from the options instead of the clock.
    VisitStartSteps steps;
    steps.showCabinet = [this] { window_.Show(); };
    steps.startGame = [this] { cabinet_->StartGame(); };
    BeginVisit(machine_, loop_, sound_, options.seed, steps);
    if (options.setting) p.setting = options.setting;
}

HeadlessVisit::~HeadlessVisit() = default;

void HeadlessVisit::Queue(std::function<void(Cabinet&)> command) {
    loop_.Post(platform::VirtualEventLoop::EventKind::Keyboard,
               [this, command = std::move(command)] { command(*cabinet_); });
}

}  // namespace vellora::sim
