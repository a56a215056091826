// The main window of the floors, built from the same Qt widgets as triq's and doing nothing
// else: the size of triq's, its menu bar titles, its toolbar (the same button pictures and
// separators), its status bar panes with their opening texts, and a central widget that paints
// triq's board picture. No commands, no menus behind the titles, no document.
#pragma once

#include "bench/floorboard.h"
#include "res/embeddedpictures.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

class CFloorFrame : public QMainWindow {
public:
    CFloorFrame() {
        setWindowTitle(QStringLiteral("岚式三色围棋Triq"));
        m_view = new CFloorBoard;
        setCentralWidget(m_view);

        for (const char* title :
             {"文件(&F)", "编辑(&E)", "虚着(&X)", "打谱(&D)", "摆花子(&B)", "查看(&V)", "帮助(&H)"})
            menuBar()->addMenu(QString::fromUtf8(title));

        // triq's toolbar: groups of buttons (the pictures of the strip, in order) between
        // separators.
        auto* toolBar = new QToolBar(this);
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
        addToolBar(toolBar);

        QStatusBar* bar = statusBar();
        bar->setSizeGripEnabled(false);
        bar->addWidget(new QLabel(QStringLiteral("就绪")), 1);
        for (const char* text : {"开局 / 共0手 · 下一手：黑1", "Triq", "右键：未选定  手数：不显示",
                                 "大写", "数字", "滚动"}) {
            auto* pane = new QLabel(QString::fromUtf8(text));
            pane->setFrameShape(QFrame::Panel);
            pane->setFrameShadow(QFrame::Sunken);
            bar->addPermanentWidget(pane);
        }
        resize(610, 740);
    }

    CFloorBoard* view() const { return m_view; }

private:
    CFloorBoard* m_view;
};
