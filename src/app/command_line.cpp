// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include "translations/translations.h"

namespace vellora {

namespace {

// A message that quotes the user's words, made one safe line: control characters escaped, and cut after
// a sane length so that a huge argument does not make a huge message.
QString OneLine(const QString& text) {
    constexpr qsizetype kMaxLength = 200;
    QString line;
    for (const QChar c : text) {
        if (line.size() >= kMaxLength) return line + QStringLiteral("...");
        if (c.category() == QChar::Other_Control)
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

// The toolkit's own options (what --help-all lists), which QApplication takes out of the command line
// later; the parser runs before it and must leave them alone. Each either takes a value or stands alone.
constexpr const char* kToolkitValueOptions[] = {"platform",        "platformpluginpath",
                                                "platformtheme",   "plugin",
                                                "qwindowgeometry", "geometry",
                                                "qwindowtitle",    "title",
                                                "qwindowicon",     "icon",
                                                "display",         "session",
                                                "style",           "stylesheet"};
constexpr const char* kToolkitSwitches[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QStringList WithoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        QString name = arg;
        if (i > 0 && name.startsWith(QLatin1Char('-'))) {
            name.remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
            const QString bare = name.section(QLatin1Char('='), 0, 0);
            const bool inlineValue = name.contains(QLatin1Char('='));
            bool known = false;
            for (const char* option : kToolkitValueOptions) {
                if (bare == QLatin1String(option)) {
                    known = true;
                    if (!inlineValue && i + 1 < arguments.size()) ++i;
                }
            }
            for (const char* option : kToolkitSwitches) known = known || name == QLatin1String(option);
            known = known || bare == QLatin1String("qmljsdebugger");
            if (known) continue;
        }
        kept.append(arg);
    }
    return kept;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Not addHelpOption(): it also offers --help-all, whose toolkit options the parser cannot print without a
    // display. The help is the program's own text, in the program's language; the parser only reads.
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption data(QStringList{QStringLiteral("data")}, QString(), QStringLiteral("dir"));
    parser.addOption(data);

    CommandLine result;
    const QString program = QCoreApplication::applicationName();
    if (!parser.parse(WithoutToolkitOptions(arguments))) {
        result.action = CommandLine::Action::Refuse;
        result.text = OneLine(program + QStringLiteral(": ") + parser.errorText());
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Refuse;
        result.text = OneLine(program + QStringLiteral(": unexpected argument '%1' (see --help)")
                                            .arg(parser.positionalArguments().first()));
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.text =
            translations::QtTexts::Tr(
                "使い方: %1 [オプション]\n"
                "パチスロ機「ヴェローラ」Ver. 2.2 を遊びます: 10 人分のプレーヤー枠のメニューと、レバー、\n"
                "3 本のリール、ストップボタンのある筐体。\n"
                "\n"
                "オプション:\n"
                "  -h, --help, -?  この使い方を示します。\n"
                "  -v, --version   バージョンを示します。\n"
                "  --data <dir>    プレーヤーの設定ファイルと画像を <dir> に置きます (なければ作ります)。\n")
                .arg(program);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = program + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return result;
    }
    if (parser.isSet(data)) {
        const QString folder = parser.value(data);
        if (folder.isEmpty()) {
            result.action = CommandLine::Action::Refuse;
            result.text = program + QStringLiteral(": --data needs a folder");
            return result;
        }
        result.dataFolder = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    }
    return result;
}

}  // namespace vellora
