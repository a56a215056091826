// The floor for start-up and memory of a window that shows triq's board and Chinese text: the
// window of triq_startup_minimal --text (one line of Chinese text, a window the size of
// Triq's), whose paint also draws triq's board picture from the pixels in the program, where
// triq's view puts it at the opening size. Measured as triq is (TRIQ_EXIT_AFTER_FIRST_PAINT=1,
// tests/support/firstpaintexit.h). A program of its own, so that the empty window stays without the
// pictures.
#include "bench/floorboard.h"
#include "tests/support/firstpaintexit.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The picture below where triq's menu bar and toolbar are.
    CFloorBoard window(QPoint(0, 60));
    window.resize(610, 740);
    (new QLabel(QStringLiteral("就绪"), &window))->move(10, 10);
    FirstPaintExit::watch(&window);
    window.show();
    return app.exec();
}
