// The floor for start-up: a Qt Widgets program that shows one empty window the size of Triq's,
// measured as triq is (TRIQ_EXIT_AFTER_FIRST_PAINT=1 ends it after its first paint; see
// bench/startup_bench.cpp). With --text the window shows one line of Chinese text, the floor for
// a window with any text in it: the font configuration is read and a font with the Chinese
// glyphs is found and loaded.
#include "tests/support/firstpaintexit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(610, 740);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QLabel(QStringLiteral("就绪"), &window))->move(10, 10);
    FirstPaintExit::watch(&window);
    window.show();
    return app.exec();
}
