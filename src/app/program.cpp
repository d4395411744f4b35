#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <cstdio>
#include <memory>
#include <string>

#include "app/program_paths.h"
#include "cabinet/cabinet.h"
#include "cabinet/cabinet_pictures.h"
#include "machine/machine.h"
#include "menu/menu.h"
#include "menu/player_store.h"
#include "menu/qt/menu_window.h"
#include "qt/cabinet_window.h"
#include "qt/qt_desktop.h"
#include "qt/qt_event_loop.h"
#include "qt/qt_picture.h"
#include "sound/sdl_sound_backend.h"
#include "sound/sound_engine.h"

namespace vellora {

namespace {

std::string UserDataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

menu::SlotPictures SlotPicturesOf(CabinetPictures& pics) {
    menu::SlotPictures slotPictures;
    for (int i = 0; i < kPlayerCount; ++i) {
        slotPictures.graph[static_cast<std::size_t>(i)] =
            pics.GraphPictures[static_cast<std::size_t>(i)].get();
        slotPictures.history[static_cast<std::size_t>(i)] =
            pics.HistoryPictures[static_cast<std::size_t>(i)].get();
    }
    slotPictures.blankGraph = pics.BlankGraph.get();
    slotPictures.blankHistory = pics.BlankHistory.get();
    return slotPictures;
}

menu::MenuPictures MenuPicturesOf(CabinetPictures& pics) {
    menu::MenuPictures menuPics;
    menuPics.emblem = pics.Emblem.get();
    menuPics.workingGraph = pics.WorkingGraph.get();
    menuPics.workingHistory = pics.WorkingHistory.get();
    const menu::SlotPictures slotPictures = SlotPicturesOf(pics);
    menuPics.graph = slotPictures.graph;
    menuPics.history = slotPictures.history;
    return menuPics;
}

}  // namespace

int RunProgram(QApplication& app) {
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends from the menu only
    qt::InstallJapaneseQtTranslation();

    // The program's own folder is the working folder: the data files are found relative to it.
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    QDir::setCurrent(QString::fromStdString(programFolder));
    ProgramPaths paths;
    if (!ResolveProgramPaths(programFolder, UserDataHome(), paths)) {
        // Play goes on; every save will then name the file it could not write.
        std::fprintf(stderr, "vellora: no writable folder for the players' data (tried %s)\n",
                     paths.playerFolder.c_str());
    }

    QApplication::setWindowIcon(QIcon(QString::fromStdString(paths.assetFolder + "/vellora-icon.png")));

    qt::QtEventLoop loop;
    qt::QtDesktop desktop(loop);
    qt::QtPictureFactory pictureFactory;
    desktop.SetApplicationTitle(menu::kApplicationTitle);

    const std::string sheetPath = paths.assetFolder + "/graphics.bmp";
    std::string error;
    std::unique_ptr<CabinetPictures> pics = CabinetPictures::Load(pictureFactory, sheetPath, error);
    if (!pics) {
        std::fprintf(stderr, "vellora: %s: %s\n", sheetPath.c_str(), error.c_str());
        desktop.ShowMessageBox("画像ファイル「" + sheetPath + "」を読み込めません。\n" + error,
                               menu::kApplicationTitle, platform::BoxIcon::Error, platform::BoxButtons::Ok);
        return 1;
    }

    SdlSoundBackend soundBackend;
    SoundEngine sound(soundBackend, [&desktop](const std::string& text, const std::string& caption) {
        desktop.ShowMessageBox(text, caption, platform::BoxIcon::None, platform::BoxButtons::Ok);
    });

    Machine machine;
    qt::CabinetWindow cabinetWindow(programFolder, loop);
    Cabinet cabinet(machine, CabinetPlatform{loop, desktop, cabinetWindow.window(), sound, pictureFactory},
                    *pics, cabinetWindow);

    sound.InitSound();
    for (const platform::SoundFile& f : platform::kSoundFiles)
        sound.LoadSound(f.slot, paths.assetFolder + "/" + f.file);

    cabinet.Startup();
    cabinetWindow.window().CenterOnScreen();

    menu::PlayerStore store(machine.players, SlotPicturesOf(*pics), pictureFactory,
                            menu::StoreLocations{paths.playerFolder + "/vellora.ini", paths.playerFolder},
                            menu::DesktopWriteFailureBox(desktop));

    qt::MenuWindow menuWindow;
    bool quitting = false;
    menu::MenuHooks hooks;
    hooks.showCabinet = [&cabinetWindow] { cabinetWindow.window().Show(); };
    hooks.startGame = [&cabinet] { cabinet.StartGame(); };
    hooks.closeCabinet = [&] {
        quitting = true;
        cabinetWindow.AllowClose();
        app.exit(0);
    };
    hooks.stopEffectTimers = [&cabinet] {
        for (int n = 1; n <= 5; ++n) cabinet.timer(n).SetEnabled(false);
    };
    hooks.discardPendingKeys = [&desktop] { desktop.DiscardPendingInput(); };
    hooks.screenSize = [&cabinetWindow] { return cabinetWindow.ScreenSize(); };

    menu::Menu menu(machine, store,
                    menu::MenuPlatform{loop, desktop, menuWindow.window(), sound, pictureFactory}, menuWindow,
                    MenuPicturesOf(*pics), hooks, paths.assetFolder + "/wall8.bmp");
    menuWindow.Attach(&menu);
    cabinetWindow.Attach(cabinet, qt::CabinetWindowHooks{
                                      [&menuWindow] { menuWindow.window().Show(); },
                                      [&menuWindow] { menuWindow.window().Hide(); },
                                      [&menu] { menu.ReturnToMenu(); },
                                  });

    menu.Create();
    menuWindow.window().CenterOnScreen();
    menuWindow.window().Show();
    loop.PumpEvents();

    const int status = quitting ? 0 : app.exec();

    // Shutdown: play stops, the lamps and input go quiet, the closing click plays, the sound module closes,
    // and the menu saves all ten records and their pictures last.
    cabinet.Shutdown();
    cabinetWindow.Detach();
    menuWindow.window().Hide();
    sound.CloseSound();
    menu.Destroy();
    menuWindow.Attach(nullptr);
    return status;
}

}  // namespace vellora
