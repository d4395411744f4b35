// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy per data folder, through the real lock file and local socket.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <filesystem>
#include <vector>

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
    std::vector<QString> raised;  // the activation token of each request
    first.ServeRaiseRequests([&raised](const QString& token) { raised.push_back(token); });

    const auto listing = [&folder] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    };
    const auto before = listing();
    {
        SingleInstance second(folder);
        EXPECT_EQ(second.TryClaim(), SingleInstance::Claim::Taken);
        // The request waits for the first copy's event loop, as it would from another process. It hands on
        // the later copy's activation token (Wayland's), and only a well-formed one.
        const auto ask = [&second](const QString& token) {
            std::atomic<bool> answered = false;
            std::atomic<bool> done = false;
            QThread* asker = QThread::create([&] {
                answered = second.AskOwnerToRaise(token, 5000);
                done = true;
            });
            asker->start();
            QElapsedTimer clock;
            clock.start();
            while (!done && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            asker->wait();
            delete asker;
            return answered.load();
        };
        EXPECT_TRUE(ask({}));
        EXPECT_TRUE(ask(QStringLiteral("sway-1/token_42:x")));
        EXPECT_TRUE(ask(QStringLiteral("two words")));
        EXPECT_EQ(raised, (std::vector<QString>{{}, QStringLiteral("sway-1/token_42:x"), {}}));
    }
    EXPECT_EQ(listing(), before);

    // A folder nobody holds (any more) can be claimed.
    test::TempDir other{"vellora-instance-other"};
    SingleInstance elsewhere(other.path().string());
    EXPECT_EQ(elsewhere.TryClaim(), SingleInstance::Claim::Owner);
}

TEST(SingleInstance, OnlyPrintableTokensWithoutSpacesTravel) {
    EXPECT_EQ(SingleInstance::CheckedActivationToken("abc-123_:/=+"), QStringLiteral("abc-123_:/=+"));
    for (const QByteArray& bad : {QByteArray(), QByteArray("a b"), QByteArray("a\nraise"),
                                  QByteArray("\xe3\x81\x82"), QByteArray(1025, 'a')})
        EXPECT_TRUE(SingleInstance::CheckedActivationToken(bad).isEmpty()) << bad.toStdString();
    EXPECT_EQ(SingleInstance::CheckedActivationToken(QByteArray(1024, 'a')).size(), 1024);
}

}  // namespace
}  // namespace vellora
