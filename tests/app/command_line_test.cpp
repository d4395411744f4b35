// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

namespace vellora {
namespace {

CommandLine Parse(const QStringList& words) {
    int argc = 1;
    char name[] = "vellora";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vellora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
    return ParseCommandLine(QStringList{QStringLiteral("vellora")} + words);
}

TEST(CommandLine, RunsWithOrWithoutADataFolder) {
    const CommandLine plain = Parse({});
    EXPECT_EQ(plain.action, CommandLine::Action::Run);
    EXPECT_TRUE(plain.dataFolder.isEmpty());

    // Made absolute now: the program later works in its own folder.
    const CommandLine relative = Parse({QStringLiteral("--data"), QStringLiteral("players/../saves")});
    EXPECT_EQ(relative.action, CommandLine::Action::Run);
    EXPECT_EQ(relative.dataFolder, QDir::current().absoluteFilePath(QStringLiteral("saves")));
    EXPECT_EQ(Parse({QStringLiteral("--data=/tmp/x")}).dataFolder, QStringLiteral("/tmp/x"));

    // The toolkit's own options are left for QApplication.
    const CommandLine toolkit =
        Parse({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--style=Fusion"),
               QStringLiteral("-reverse"), QStringLiteral("--data"), QStringLiteral("/d")});
    EXPECT_EQ(toolkit.action, CommandLine::Action::Run) << toolkit.text.toStdString();
    EXPECT_EQ(toolkit.dataFolder, QStringLiteral("/d"));
}

TEST(CommandLine, HelpAndVersion) {
    const CommandLine help = Parse({QStringLiteral("--help")});
    EXPECT_EQ(help.action, CommandLine::Action::Help);
    EXPECT_TRUE(help.text.contains(QStringLiteral("--data <dir>"))) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains(QStringLiteral("--version")));
    // --help-all is not offered: it is refused like any unknown option, before any window exists.
    EXPECT_FALSE(help.text.contains(QStringLiteral("help-all"))) << help.text.toStdString();
    EXPECT_EQ(Parse({QStringLiteral("--help-all")}).action, CommandLine::Action::Refuse);
    EXPECT_EQ(Parse({QStringLiteral("-h")}).action, CommandLine::Action::Help);

    const CommandLine version = Parse({QStringLiteral("--version")});
    EXPECT_EQ(version.action, CommandLine::Action::Version);
    EXPECT_EQ(version.text, QStringLiteral("vellora 9.8.7\n"));
}

TEST(CommandLine, AnythingElseIsRefusedOnOneLine) {
    const QStringList bad[] = {
        {QStringLiteral("--bogus")},
        {QStringLiteral("-x")},
        {QStringLiteral("--data")},
        {QStringLiteral("--data"), QString()},
        {QStringLiteral("stray")},
        {QStringLiteral("--data"), QStringLiteral("/d"), QStringLiteral("stray\nvellora: forged")},
        {QStringLiteral("--") + QString(5000, QLatin1Char('x'))},
    };
    for (const QStringList& words : bad) {
        const CommandLine line = Parse(words);
        EXPECT_EQ(line.action, CommandLine::Action::Refuse) << words.join(' ').toStdString();
        EXPECT_TRUE(line.text.startsWith(QStringLiteral("vellora: "))) << line.text.toStdString();
        EXPECT_FALSE(line.text.contains(QLatin1Char('\n'))) << line.text.toStdString();
        EXPECT_LT(line.text.size(), 300) << line.text.left(80).toStdString();
    }
}

}  // namespace
}  // namespace vellora
