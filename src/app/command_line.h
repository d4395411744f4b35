// SPDX-License-Identifier: GPL-3.0-or-later

// The command line of the desktop program: --help, --version and --data DIR, parsed the Qt way. The help is
// in the program's language (translations::UseLanguage); the parser's own error texts come in the user's
// language where Qt has them.
#pragma once

#include <QString>
#include <QStringList>

namespace vellora {

struct CommandLine {
    enum class Action {
        Run,      // start the game
        Help,     // print `text` (the usage) on stdout and exit 0
        Version,  // print `text` on stdout and exit 0
        Refuse,   // print `text` (one line, "vellora: ...") on stderr and exit with kUsageExitStatus
    };
    Action action = Action::Run;
    QString text;
    QString dataFolder;  // absolute; empty when --data was not given
};

inline constexpr int kUsageExitStatus = 2;

// Reads `arguments` (the program's name first). Needs a QCoreApplication (the parser takes the program's name
// and version from it); a relative --data folder is made absolute against the current folder.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace vellora
