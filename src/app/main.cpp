// The desktop game: a menu of ten player slots and the cabinet of the machine.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/program.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vellora"));
    try {
        return vellora::RunProgram(app);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ヴェローラ"), QString::fromUtf8(e.what()));
        return 1;
    }
}
