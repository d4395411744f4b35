#pragma once

#include <QApplication>

namespace vellora::qt {

// The one QApplication of a test program, made on first use (tests run headless on the offscreen platform).
inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "qt_platform_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vellora::qt
