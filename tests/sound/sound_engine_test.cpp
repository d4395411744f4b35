// SPDX-License-Identifier: GPL-3.0-or-later

#include "sound/sound_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "recording_sound_backend.h"

namespace vellora {
namespace {

using Call = RecordingSoundBackend::Call;
using platform::SoundSlot;
// The number the engine gives the slot in the back end.
constexpr int N(SoundSlot slot) {
    return platform::SlotNumber(slot);
}
using Box = std::pair<std::string, std::string>;

// Runs a real SoundEngine on the recording back end and checks three things: the exact calls that
// reach the service, the slot state they leave, and the message boxes raised through the callback.
// Most tests bring the engine up with StartUp, act on it and compare the whole call list, so an
// extra, missing or reordered call fails. Where set-up or an earlier step would add calls of its
// own, the list is cleared first. Failures are staged through the back end's public fields.
struct SoundFixture : ::testing::Test {
    RecordingSoundBackend backend;
    std::vector<Box> boxes;
    // Declared last because it holds the back end and its callback writes to boxes: members are
    // built in this order and destroyed in reverse, so both outlive the engine.
    SoundEngine engine{backend, [this](const std::string& text, const std::string& caption) {
                           boxes.emplace_back(text, caption);
                       }};

    // Initialises and loads the game's sixteen slots like start-up does, then forgets the calls so far.
    void StartUp() {
        engine.InitSound();
        for (const platform::SoundFile& f : platform::kSoundFiles)
            engine.LoadSound(f.slot, std::string("data/") + f.file);
        backend.calls.clear();
    }
};

TEST_F(SoundFixture, PlayRestartsTheSlotInsteadOfStacking) {
    StartUp();
    for (int i = 0; i < 3; ++i) engine.Play(SoundSlot::Payout, false);
    // Each play silences the slot's voice before starting it again from the beginning.
    std::vector<Call> expected;
    for (int i = 0; i < 3; ++i) {
        expected.push_back({"stop", N(SoundSlot::Payout)});
        expected.push_back({"play", N(SoundSlot::Payout), {}, false});
    }
    // Three plays give six calls, stop and play in turn. The stop is sent even before the first
    // play, when the slot is still silent.
    EXPECT_EQ(backend.calls, expected);
    EXPECT_TRUE(backend.sounding(N(SoundSlot::Payout)));
}

TEST_F(SoundFixture, LoopedMusicKeepsPlayingUnderOtherSlotsAndStopsOnlyWhenAsked) {
    StartUp();
    engine.Play(SoundSlot::BigMusic, true);
    engine.Play(SoundSlot::WindowClick, false);
    EXPECT_TRUE(backend.looping(N(SoundSlot::BigMusic)));
    EXPECT_TRUE(backend.sounding(N(SoundSlot::WindowClick)));

    // A second looped slot is started and stopped alone, to show that Stop leaves the other music
    // running.
    engine.Play(SoundSlot::JacMusic, true);
    engine.Stop(SoundSlot::JacMusic);
    EXPECT_FALSE(backend.sounding(N(SoundSlot::JacMusic)));
    EXPECT_TRUE(backend.looping(N(SoundSlot::BigMusic)));

    // Started again so that StopAll has more than one looping slot to silence.
    engine.Play(SoundSlot::JacMusic, true);
    engine.StopAll();
    EXPECT_FALSE(backend.sounding(N(SoundSlot::BigMusic)));
    EXPECT_FALSE(backend.sounding(N(SoundSlot::JacMusic)));
    EXPECT_EQ(backend.calls.back(), (Call{"stopall"}));
}

TEST_F(SoundFixture, ReloadingASlotStopsAndFreesTheOldSoundFirst) {
    StartUp();
    engine.Play(SoundSlot::MenuMusic, true);
    // Drops the stop and play just made, leaving only what the reload causes.
    backend.calls.clear();
    engine.LoadSound(SoundSlot::MenuMusic, "data/other.wav");
    EXPECT_EQ(backend.calls, (std::vector<Call>{{"stop", N(SoundSlot::MenuMusic)},
                                                {"unload", N(SoundSlot::MenuMusic)},
                                                {"load", N(SoundSlot::MenuMusic), "data/other.wav"}}));
    // The old sound was looping, but a reload does not resume it; the slot stays silent until the
    // next Play.
    EXPECT_FALSE(backend.sounding(N(SoundSlot::MenuMusic)));
    engine.Play(SoundSlot::MenuMusic, true);  // the new sound plays
    EXPECT_TRUE(backend.looping(N(SoundSlot::MenuMusic)));
}

TEST_F(SoundFixture, IgnoresEmptySlotsAndEmptyPaths) {
    engine.InitSound();
    engine.LoadSound(SoundSlot::Bet, "");
    backend.calls.clear();
    // With a loaded slot this Play would give two calls; an empty one gives none.
    engine.Play(SoundSlot::Bet, true);
    engine.Stop(SoundSlot::Bet);
    EXPECT_TRUE(backend.calls.empty());
    // Stopping all needs no loaded slot.
    engine.StopAll();
    EXPECT_EQ(backend.calls, (std::vector<Call>{{"stopall"}}));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundFixture, CloseStopsEverythingAndFreesEveryLoadedSlot) {
    StartUp();
    engine.Play(SoundSlot::BigMusic, true);
    backend.calls.clear();
    engine.CloseSound();
    // One stopall, sixteen unloads and one close: no separate stop is sent for each slot.
    ASSERT_EQ(backend.calls.size(), 1u + 16u + 1u);
    EXPECT_EQ(backend.calls.front(), (Call{"stopall"}));
    EXPECT_EQ(backend.calls[1], (Call{"unload", 1}));
    // With stopall at index 0, the unload of slot n sits at index n. The first and last are
    // checked here, and the total above fixes how many calls lie between.
    EXPECT_EQ(backend.calls[16], (Call{"unload", 16}));
    EXPECT_EQ(backend.calls.back(), (Call{"close"}));
    EXPECT_FALSE(engine.initialised());
}

// Nothing reaches the service and no box appears while the engine is not initialised.
TEST_F(SoundFixture, EveryOperationIsSilentWhenNotInitialised) {
    // The same requests are run in three states: before any InitSound, after CloseSound and after
    // an InitSound that failed.
    const auto everything = [this] {
        engine.LoadSound(SoundSlot::Bet, "data/bet.wav");
        engine.Play(SoundSlot::Bet, false);
        engine.Play(SoundSlot::BigMusic, true);
        engine.Stop(SoundSlot::Bet);
        engine.StopAll();
        engine.CloseSound();
    };
    everything();  // never initialised
    EXPECT_TRUE(backend.calls.empty());

    StartUp();
    engine.CloseSound();
    backend.calls.clear();
    everything();  // after CloseSound
    EXPECT_TRUE(backend.calls.empty());

    backend.openResult = SoundBackend::OpenResult::DeviceFailed;
    engine.InitSound();
    // The failed InitSound shows a box and records its open call, so both lists are emptied to
    // leave only what the requests below add.
    boxes.clear();
    backend.calls.clear();
    everything();  // after a failed InitSound
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SoundFixture, FailuresShowTheFailedStepWithCaptionFailure) {
    struct Case {
        SoundBackend::OpenResult open;
        const char* text;
    };
    // The second case initialises an engine whose first attempt failed, so a failure must not
    // block a later try. Each attempt gives exactly one box, whose text depends on the step that
    // failed.
    for (const Case& c : {Case{SoundBackend::OpenResult::ServiceFailed, "PERFORMANCEの作成"},
                          Case{SoundBackend::OpenResult::DeviceFailed, "PERFORMANCEの初期設定"}}) {
        boxes.clear();
        backend.openResult = c.open;
        engine.InitSound();
        EXPECT_EQ(boxes, (std::vector<Box>{{c.text, "失敗"}}));
        EXPECT_FALSE(engine.initialised());
    }

    boxes.clear();
    backend.openResult = SoundBackend::OpenResult::Ok;
    // The back end compares whole path strings, so this must match the path passed to LoadSound
    // exactly.
    backend.missingFiles = {"data/missing.wav"};
    engine.InitSound();
    engine.LoadSound(SoundSlot::Stop2, "data/missing.wav");
    EXPECT_EQ(boxes, (std::vector<Box>{{"SEGMENT(ファイル)の作成", "失敗"}}));
    backend.calls.clear();
    engine.Play(SoundSlot::Stop2, false);  // the slot stays empty and silent, without another box
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_EQ(boxes.size(), 1u);

    engine.LoadSound(SoundSlot::Stop2, "data/stop2.wav");
    // Set only after a successful load, so the box that follows can come only from Play.
    backend.failPlay = true;
    engine.Play(SoundSlot::Stop2, false);
    EXPECT_EQ(boxes.back(), (Box{"WAVE演奏", "失敗"}));
    EXPECT_TRUE(engine.initialised());  // the program goes on
}

TEST_F(SoundFixture, InitialisingAgainStartsFromEmptySlots) {
    StartUp();
    engine.InitSound();
    // StartUp cleared the list, so these calls belong to the second InitSound: it silences the old
    // sounds before it opens the service again.
    EXPECT_EQ(backend.calls.front(), (Call{"stopall"}));
    EXPECT_EQ(backend.calls.back(), (Call{"open"}));
    backend.calls.clear();
    engine.Play(SoundSlot::Stop1, false);  // nothing is loaded any more
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(SoundFixture, TheGamesSoundOutputMapsOntoTheSlotOperations) {
    StartUp();
    // Calls go through the interface the game uses, so this also checks that the engine's
    // overrides are reached.
    platform::SoundOutput& out = engine;
    out.Play(SoundSlot::JacMusic, true);
    out.Stop(SoundSlot::JacMusic);
    out.Play(SoundSlot::Stop1, false);
    out.StopAll();
    // Four requests become six calls, as each Play adds a stop of its own slot: 2 + 1 + 2 + 1.
    EXPECT_EQ(backend.calls, (std::vector<Call>{{"stop", N(SoundSlot::JacMusic)},
                                                {"play", N(SoundSlot::JacMusic), {}, true},
                                                {"stop", N(SoundSlot::JacMusic)},
                                                {"stop", N(SoundSlot::Stop1)},
                                                {"play", N(SoundSlot::Stop1), {}, false},
                                                {"stopall"}}));
}

}  // namespace
}  // namespace vellora
