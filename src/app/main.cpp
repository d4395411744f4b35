// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop game: a menu of ten player slots and the cabinet of the machine.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <optional>

#include "app/command_line.h"
#include "app/program.h"
#include "translations/translations.h"
#include "version.h"

namespace {

void SetProgramIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("vellora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    // The window system's application id: docks and task switchers match the windows to the desktop entry
    // (and its icon) by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.vellora.Vellora"));
}

// Reads the command line before any window exists, so --help and --version work without a display. Returns
// the exit status when the program should not start; otherwise the --data folder (maybe empty).
std::optional<int> ReadCommandLine(int argc, char** argv, QString& dataFolder) {
    QCoreApplication core(argc, argv);
    SetProgramIdentity();
    // The help in the program's language, and the parser's standard texts in the user's language.
    vellora::translations::UseLanguage(vellora::translations::SystemLanguage());
    QTranslator translator;
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
    const vellora::CommandLine line = vellora::ParseCommandLine(QCoreApplication::arguments());
    switch (line.action) {
        case vellora::CommandLine::Action::Help:
        case vellora::CommandLine::Action::Version: {
            const QByteArray text = line.text.toLocal8Bit();
            const bool written = std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                                             stdout) == static_cast<std::size_t>(text.size()) &&
                                 std::fflush(stdout) == 0;
            if (!written) std::fprintf(stderr, "vellora: cannot write the output\n");
            return written ? 0 : 1;
        }
        case vellora::CommandLine::Action::Refuse:
            std::fprintf(stderr, "%s\n", line.text.toLocal8Bit().constData());
            return vellora::kUsageExitStatus;
        case vellora::CommandLine::Action::Run:
            break;
    }
    if (!line.dataFolder.isEmpty() && !QDir().mkpath(line.dataFolder)) {
        std::fprintf(stderr, "vellora: cannot create the data folder %s\n",
                     QDir::toNativeSeparators(line.dataFolder).toLocal8Bit().constData());
        return 1;
    }
    dataFolder = line.dataFolder;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    QString dataFolder;
    if (const auto status = ReadCommandLine(argc, argv, dataFolder)) return *status;

    QApplication app(argc, argv);
    SetProgramIdentity();
    // The Japanese UI font for everything the windows do not set themselves (popup menu, message boxes).
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    try {
        vellora::ProgramOptions options;
        options.playerFolder = dataFolder.toStdString();
        return vellora::RunProgram(app, options);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, vellora::translations::QtTexts::Tr("ヴェローラ"),
                              QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        QMessageBox::critical(nullptr, vellora::translations::QtTexts::Tr("ヴェローラ"),
                              vellora::translations::QtTexts::Tr("予期しないエラーが発生しました。"));
        return 1;
    }
}
