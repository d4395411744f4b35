// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy per data folder, through the real lock file and local socket.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <filesystem>

#include "test_support.h"

namespace vellora {
namespace {

namespace fs = std::filesystem;

TEST(SingleInstance, ASecondCopyIsKeptOutTouchesNothingAndRaisesTheFirst) {
    test::TestApp();
    test::TempDir tmp{"vellora-instance"};
    const std::string folder = tmp.path().string();

    SingleInstance first(folder);
    ASSERT_EQ(first.TryClaim(), SingleInstance::Claim::Owner);
    EXPECT_TRUE(fs::exists(SingleInstance::LockPath(folder)));
    int raised = 0;
    first.ServeRaiseRequests([&raised] { ++raised; });

    const auto listing = [&folder] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    };
    const auto before = listing();
    {
        SingleInstance second(folder);
        EXPECT_EQ(second.TryClaim(), SingleInstance::Claim::Taken);
        // The request waits for the first copy's event loop, as it would from another process.
        std::atomic<bool> answered = false;
        std::atomic<bool> done = false;
        QThread* asker = QThread::create([&] {
            answered = second.AskOwnerToRaise(5000);
            done = true;
        });
        asker->start();
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        asker->wait();
        delete asker;
        EXPECT_TRUE(answered);
        EXPECT_EQ(raised, 1);
    }
    EXPECT_EQ(listing(), before);

    // A folder nobody holds (any more) can be claimed.
    test::TempDir other{"vellora-instance-other"};
    SingleInstance elsewhere(other.path().string());
    EXPECT_EQ(elsewhere.TryClaim(), SingleInstance::Claim::Owner);
}

}  // namespace
}  // namespace vellora
