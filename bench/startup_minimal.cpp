// The floor for start-up: a Qt Widgets program that shows one empty window the size of Triq's,
// measured as triq is (TRIQ_EXIT_AFTER_FIRST_PAINT=1 ends it after its first paint). See
// bench/startup.sh.
#include "shell/firstpaintexit.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(610, 740);
    FirstPaintExit::watch(&window);
    window.show();
    return app.exec();
}
