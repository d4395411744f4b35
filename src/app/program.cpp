// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QSessionManager>
#include <QSettings>
#include <QStandardPaths>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/program_paths.h"
#include "app/single_instance.h"
#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "cabinet/play_observer_list.h"
#include "gamepad/sdl_game_pads.h"
#include "history/history_store.h"
#include "history/visit_log.h"
#include "machine/machine.h"
#include "menu/menu.h"
#include "menu/player_store.h"
#include "platform/sound_slots.h"
#include "qt/qt_desktop.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "qt/termination_signals.h"
#include "sound/sdl_sound_backend.h"
#include "sound/sound_engine.h"
#include "translations/translations.h"
#include "windows/cabinet_window.h"
#include "windows/data_counter_panel.h"
#include "windows/history_window.h"
#include "windows/menu_window.h"

namespace vellora {

namespace {

std::string UserDataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

menu::SlotPictures SlotPicturesOf(CabinetPictures& pics) {
    menu::SlotPictures slotPictures;
    for (int i = 0; i < kPlayerCount; ++i) {
        slotPictures.graph[static_cast<std::size_t>(i)] =
            pics.graphPictures[static_cast<std::size_t>(i)].get();
        slotPictures.history[static_cast<std::size_t>(i)] =
            pics.historyPictures[static_cast<std::size_t>(i)].get();
    }
    slotPictures.blankGraph = &pics[PictureId::BlankGraph];
    slotPictures.blankHistory = &pics[PictureId::BlankHistory];
    return slotPictures;
}

menu::MenuPictures MenuPicturesOf(CabinetPictures& pics) {
    menu::MenuPictures menuPics;
    menuPics.emblem = &pics[PictureId::Emblem];
    menuPics.workingGraph = &pics[PictureId::WorkingGraph];
    menuPics.workingHistory = &pics[PictureId::WorkingHistory];
    const menu::SlotPictures slotPictures = SlotPicturesOf(pics);
    menuPics.graph = slotPictures.graph;
    menuPics.history = slotPictures.history;
    return menuPics;
}

// Closes the popup menu and every box that is open, so that no nested loop waits for the player. Each box
// returns as if closed by its window frame; the code that opened it then goes on.
void CloseOpenBoxes() {
    for (int i = 0; i < 8 && QApplication::activePopupWidget() != nullptr; ++i)
        QApplication::activePopupWidget()->close();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) dialog->reject();
    }
}

// Brings a window forward from wherever it is (hidden behind others or minimised). On Wayland the
// compositor lets it take the focus only with the activation token of the launch that asked for it, which
// Qt takes from XDG_ACTIVATION_TOKEN when it activates the window.
void Raise(QWidget& window, const QString& activationToken = {}) {
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toLatin1());
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace

int RunProgram(QApplication& app, const ProgramOptions& options) {
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends from the menu only
    // The language follows the locale: Japanese, the source, with Qt's own Japanese buttons; English
    // otherwise.
    const translations::Language language = translations::SystemLanguage();
    if (!translations::UseLanguage(language))
        std::fprintf(stderr, "vellora: the English translation could not be loaded\n");
    if (language == translations::Language::Japanese) qt::InstallJapaneseQtTranslation();

    // The program's own folder is the working folder: the data files are found relative to it.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    QDir::setCurrent(QString::fromStdString(programFolder));
    ProgramPaths paths;
    if (!ResolveProgramPaths(programFolder, UserDataHome(), paths, options.playerFolder)) {
        // Play goes on; every save will then name the file it could not write.
        std::fprintf(stderr, "vellora: no writable folder for the players' data (tried %s)\n",
                     paths.playerFolder.c_str());
    }

    QApplication::setWindowIcon(QIcon(QString::fromStdString(paths.assetFolder + "/vellora-icon.png")));

    qt::QtEventLoop loop;
    // The screenshot tests seed the lottery with a fixed number instead of the clock. Nothing else changes.
    if (qEnvironmentVariableIsSet("VELLORA_TEST_SEED")) {
        bool valid = false;
        const std::uint32_t seed = qEnvironmentVariable("VELLORA_TEST_SEED").toUInt(&valid);
        if (valid) loop.FixTickCount(seed);
    }
    qt::QtDesktop desktop(loop);
    qt::QtPictureFactory pictureFactory;
    desktop.SetApplicationTitle(menu::kApplicationTitle);

    // One copy per data folder; a later one touches nothing and hands the player to the running one.
    SingleInstance instance(paths.playerFolder);
    switch (instance.TryClaim()) {
        case SingleInstance::Claim::Owner:
            break;
        case SingleInstance::Claim::Taken:
            // The token is for the running copy's window: this copy's own box must not spend it.
            instance.AskOwnerToRaise(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"));
            qunsetenv("XDG_ACTIVATION_TOKEN");
            desktop.ShowMessageBox(
                platform::Texts::Tr(
                    "ヴェローラはすでに起動しています。\n起動中のウィンドウをお使いください。"),
                platform::Texts::Tr(menu::kApplicationTitle), platform::BoxIcon::Exclamation,
                platform::BoxButtons::Ok);
            return 0;
        case SingleInstance::Claim::NoLock:
            std::fprintf(stderr,
                         "vellora: %s cannot be created; another copy on the same data is not kept out\n",
                         SingleInstance::LockPath(paths.playerFolder).c_str());
            break;
    }
    // Records kept in the user's folder start from those the program folder already holds.
    SeedPlayerFolder(paths);

    const std::string sheetPath = paths.assetFolder + "/graphics.bmp";
    std::string error;
    std::unique_ptr<CabinetPictures> pics = CabinetPictures::Load(pictureFactory, sheetPath, error);
    if (!pics) {
        std::fprintf(stderr, "vellora: %s: %s\n", sheetPath.c_str(), error.c_str());
        desktop.ShowMessageBox(
            platform::Texts::Tr("画像ファイル「%1」を読み込めません。\n%2", {sheetPath, error}),
            platform::Texts::Tr(menu::kApplicationTitle), platform::BoxIcon::Error, platform::BoxButtons::Ok);
        return 1;
    }

    SdlSoundBackend soundBackend;
    SoundEngine sound(soundBackend, [&desktop](const std::string& text, const std::string& caption) {
        desktop.ShowMessageBox(text, caption, platform::BoxIcon::None, platform::BoxButtons::Ok);
    });

    Machine machine;
    windows::CabinetWindow cabinetWindow(programFolder, loop);
    Cabinet cabinet(machine, CabinetPlatform{loop, desktop, cabinetWindow.window(), sound, pictureFactory},
                    *pics, cabinetWindow);

    sound.InitSound();
    for (const platform::SoundFile& f : platform::kSoundFiles)
        sound.LoadSound(f.slot, paths.assetFolder + "/" + f.file);

    cabinet.Startup();
    cabinetWindow.window().CenterOnScreen();

    // While the program ends on a signal or with the desktop session, nobody may be there to answer a box:
    // failures go to stderr instead.
    bool endingUnattended = false;
    bool saveFailed = false;  // a record could not be written: the program's status says so
    const menu::FileFailureBox failureBox = menu::DesktopFileFailureBox(desktop);
    menu::PlayerStore store(machine.players, SlotPicturesOf(*pics),
                            menu::StoreLocations{paths.playerFolder + "/vellora.ini", paths.playerFolder},
                            [&](const std::string& path, menu::FileFailure failure) {
                                if (failure == menu::FileFailure::Write) saveFailed = true;
                                if (!endingUnattended) return failureBox(path, failure);
                                std::fprintf(stderr, "vellora: %s could not be %s\n", path.c_str(),
                                             failure == menu::FileFailure::Read ? "read" : "written");
                            });
    // Temporary files of saves that a kill cut short (the saved files themselves are whole).
    store.RemoveStaleTemporaryFiles();

    // The visit history beside the settings file. The game runs the same without it.
    std::string historyError;
    const std::string historyPath = paths.playerFolder + "/" + history::kHistoryFileName;
    std::unique_ptr<history::HistoryStore> historyStore =
        history::HistoryStore::Open(historyPath, history::Access::ReadWrite, historyError);
    if (!historyStore) {
        std::fprintf(stderr, "vellora: %s: %s; visits are not recorded\n", historyPath.c_str(),
                     historyError.c_str());
    }
    std::unique_ptr<windows::HistoryWindow> historyWindow;

    windows::MenuWindow menuWindow;
    bool quitting = false;
    menu::MenuHooks hooks;
    hooks.showCabinet = [&cabinetWindow] { cabinetWindow.window().Show(); };
    hooks.startGame = [&cabinet] { cabinet.StartGame(); };
    hooks.closeCabinet = [&] {
        quitting = true;
        cabinetWindow.AllowClose();
        app.exit(0);
    };
    hooks.stopEffectTimers = [&cabinet] { cabinet.StopEffectTimers(); };
    hooks.discardPendingKeys = [&desktop] { desktop.DiscardPendingInput(); };
    hooks.screenSize = [&cabinetWindow] { return cabinetWindow.ScreenSize(); };
    hooks.openHistory = [&](int slot) {
        if (!historyWindow) historyWindow = std::make_unique<windows::HistoryWindow>(historyStore.get());
        historyWindow->ShowSlot(slot + 1,
                                QString::fromStdString(machine.players[static_cast<std::size_t>(slot)].name));
        Raise(*historyWindow);
    };
    hooks.historyVisits = [&](int slot) { return historyStore ? historyStore->CountVisits(slot + 1) : 0; };
    hooks.forgetHistory = [&](int slot, bool keep) {
        std::string why;
        if (historyStore && !historyStore->ForgetSlot(slot + 1, keep, why))
            std::fprintf(stderr, "vellora: %s: %s\n", historyPath.c_str(), why.c_str());
        if (historyWindow) historyWindow->hide();
    };

    menu::Menu menu(machine, store,
                    menu::MenuPlatform{loop, desktop, menuWindow.window(), sound, pictureFactory}, menuWindow,
                    MenuPicturesOf(*pics), hooks, paths.assetFolder + "/wall8.bmp");
    menuWindow.Attach(&menu);
    cabinetWindow.Attach(cabinet, windows::CabinetWindowHooks{
                                      [&menuWindow] { menuWindow.window().Show(); },
                                      [&menuWindow] { menuWindow.window().Hide(); },
                                      [&menu] { menu.ReturnToMenu(); },
                                  });

    // SIGINT, SIGTERM, SIGHUP and the end of the desktop session end the program as if the player had left
    // the machine and then quit from the menu: the open visit ends and is saved, the program quits, and the
    // shutdown below saves all ten slots. A second request while this runs changes nothing.
    auto endUnattended = [&](VisitEnding why) {
        if (endingUnattended) return;
        endingUnattended = true;
        cabinet.EndVisitWithoutAsking(why);
        menu.QuitWithoutAsking();
        CloseOpenBoxes();
    };
    qt::TerminationSignals terminationSignals([&](int signal) {
        std::fprintf(stderr, "vellora: %s: saving the records and ending\n", SignalName(signal));
        endUnattended(VisitEnding::Signal);
    });
    QObject sessionHooks;  // ends the connections below with this function
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &sessionHooks,
                     [&](QSessionManager&) { endUnattended(VisitEnding::SessionEnd); });
    // Whatever else ends the event loop, an open visit is saved before the program goes.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &sessionHooks, [&] {
        if (cabinet.VisitOpen()) endUnattended(VisitEnding::SessionEnd);
    });
    instance.ServeRaiseRequests([&](const QString& activationToken) {
        if (cabinetWindow.window().isVisible()) {
            Raise(cabinetWindow.window(), activationToken);
        } else {
            Raise(menuWindow.window(), activationToken);
        }
    });

    // The data counter on the cabinet's side. Whether it is open is the program's own preference (the user's
    // configuration folder), never the players' settings file.
    QSettings preferences(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vellora"),
                          QStringLiteral("vellora"));
    windows::DataCounterPanel dataCounter(preferences, cabinetWindow.window());
    // Every ended visit becomes a row of the history; its result is shown unless the program ended it.
    history::VisitLog visitLog(machine, [&cabinet] { return cabinet.LastEnding(); });
    visitLog.SetStore(historyStore.get());
    visitLog.failed = [&](const std::string& why) {
        std::fprintf(stderr, "vellora: %s: the visit was not recorded: %s\n", historyPath.c_str(),
                     why.c_str());
    };
    visitLog.recorded = [&](const history::VisitRecord& record) {
        if (history::ResultShown(record.ending))
            menu.ShowVisitResult(record.slot - 1, history::ResultText(record));
        // A history window left open on this player shows the new row.
        if (historyWindow && historyWindow->isVisible() && historyWindow->slot() == record.slot)
            historyWindow->ShowSlot(record.slot, QString::fromStdString(record.name));
    };
    PlayObserverList playObservers;
    playObservers.Add(&dataCounter);
    playObservers.Add(&visitLog);
    cabinet.SetPlayObserver(&playObservers);
    cabinetWindow.SetDataCounter(&dataCounter);

    // Game pads: a press goes to the cabinet while its window shows, else to the menu while its window shows;
    // none while a box or the popup menu is open, as no key reaches the two windows then. Without SDL's
    // game controller support the program runs without pads.
    SdlGamePads pads(loop);
    pads.SetButtonHandler([&](platform::PadButton button) {
        if (quitting || endingUnattended || QApplication::activeModalWidget() != nullptr ||
            QApplication::activePopupWidget() != nullptr) {
            return;
        }
        if (cabinetWindow.window().isVisible()) {
            cabinet.OnPadButton(button);
        } else if (menuWindow.window().isVisible()) {
            menu.OnPadButton(button);
        }
    });
    if (!pads.Start())
        std::fprintf(stderr, "vellora: game pads cannot be used; the keyboard and mouse can\n");

    menu.Open();
    menuWindow.window().CenterOnScreen();
    menuWindow.window().Show();
    loop.PumpEvents();

    const int status = quitting ? 0 : app.exec();

    // Shutdown: play stops, the lamps and input go quiet, the closing click plays, the sound module closes,
    // and the menu saves all ten records and their pictures last.
    pads.SetButtonHandler({});
    cabinet.Shutdown();
    cabinet.SetPlayObserver(nullptr);
    cabinetWindow.SetDataCounter(nullptr);
    if (historyWindow) historyWindow->hide();
    cabinetWindow.Detach();
    menuWindow.window().Hide();
    sound.CloseSound();
    menu.SaveRecordsOnExit();
    menuWindow.Attach(nullptr);
    return status == 0 && saveFailed ? 1 : status;
}

}  // namespace vellora
