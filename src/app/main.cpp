// The desktop game: a menu of ten player slots and the cabinet of the machine.
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <exception>

#include "app/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellora"));
    // The Japanese UI font for everything the windows do not set themselves (popup menu, message boxes).
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    try {
        return vellora::RunProgram(app);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ヴェローラ"), QString::fromUtf8(e.what()));
        return 1;
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("ヴェローラ"),
                              QStringLiteral("予期しないエラーが発生しました。"));
        return 1;
    }
}
