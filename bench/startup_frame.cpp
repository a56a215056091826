// The floor for start-up and memory of a window that shows what triq's window shows at start,
// built from the same Qt widgets and doing nothing else: a main window the size of triq's with
// its menu bar titles, its toolbar (the same button pictures and separators), its status bar
// panes with their opening texts, and a central widget that paints triq's board picture. No
// commands, no menus behind the titles, no document. Measured as triq is
// (TRIQ_EXIT_AFTER_FIRST_PAINT=1, tests/support/firstpaintexit.h); see bench/startup_memory.sh.
#include "bench/floorboard.h"
#include "res/embeddedpictures.h"
#include "tests/support/firstpaintexit.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("岚式三色围棋Triq"));
    auto* view = new CFloorBoard;
    window.setCentralWidget(view);

    for (const char* title :
         {"文件(&F)", "编辑(&E)", "虚着(&X)", "打谱(&D)", "摆花子(&B)", "查看(&V)", "帮助(&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(title));

    // triq's toolbar: groups of buttons (the pictures of the strip, in order) between separators.
    auto* toolBar = new QToolBar(&window);
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(16, 15));
    const QPixmap strip = QPixmap::fromImage(EmbeddedPictures::toolBar.image());
    int image = 0;
    for (int group : {6, 6, 4, 2, 7}) {
        if (image > 0)
            toolBar->addSeparator();
        for (int i = 0; i < group; ++i, ++image)
            toolBar->addAction(QIcon(strip.copy(image * 16, 0, 16, 15)), QString());
    }
    window.addToolBar(toolBar);

    QStatusBar* bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    bar->addWidget(new QLabel(QStringLiteral("就绪")), 1);
    for (const char* text : {"开局 / 共0手 · 下一手：黑1", "Triq", "右键：未选定  手数：不显示",
                             "大写", "数字", "滚动"}) {
        auto* pane = new QLabel(QString::fromUtf8(text));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(pane);
    }
    window.resize(610, 740);
    FirstPaintExit::watch(view);
    window.show();
    return app.exec();
}
