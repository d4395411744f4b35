// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers shared by the test programs: the one QApplication, a temporary folder and whole-file reads.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#ifdef QT_WIDGETS_LIB  // defined for targets that link Qt Widgets; the others have no QApplication to make
#include <QApplication>
#endif

namespace vellora::test {

#ifdef QT_WIDGETS_LIB
// The one QApplication of a test program, made on first use and never destroyed (tests run headless on the
// offscreen platform).
inline QApplication& TestApp() {
    static int argc = 1;
    static char name[] = "vellora_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
#endif

// A fresh, private folder under /tmp, removed with everything in it when the object goes, however the test
// ends. Throws when the folder cannot be made.
class TempDir {
  public:
    explicit TempDir(std::string_view prefix = "vellora-test") {
        std::string tmpl = "/tmp/" + std::string(prefix) + "-XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + tmpl);
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;  // one owner removes the folder
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The file's bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace vellora::test
