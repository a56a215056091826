// Shared by the UI tests: a main window on a fresh record with scripted dialogs, settings in a
// temporary folder, and small helpers to play moves and read pixels.
#pragma once

#include "dialogs/scripteddialogs.h"
#include "input/commandset.h"
#include "res/identity.h"
#include "rules/diagram.h"
#include "view/boardgeometry.h"
#include "view/clientview.h"
#include "window/mainframe.h"

#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>
#include <memory>

// Points XDG_CONFIG_HOME at a temporary folder for this process; call before any QSettings.
inline void UseTemporarySettings() {
    static QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
}

inline void ClearRecentFileSettings() {
    QSettings settings(QStringLiteral(TRIQ_SETTINGS_ORGANISATION),
                       QStringLiteral(TRIQ_SETTINGS_APPLICATION));
    settings.remove(QStringLiteral("Recent File List"));
}

struct UiFixture {
    CClientDoc doc;
    CScriptedDialogs dialogs;
    std::unique_ptr<CMainFrame> frame;

    UiFixture() {
        frame = std::make_unique<CMainFrame>(doc, dialogs);
        doc.OnNewDocument();
        frame->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(frame.get());
    }

    CClientView& view() const { return *frame->view(); }
    CCommandSet& commands() const { return frame->commands(); }
    void run(CommandId id) const { commands().run(id); }

    // Left clicks on the cells, with real mouse events where the view shows them.
    void play(std::initializer_list<Cell> cells) const {
        for (Cell c : cells)
            QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, shownAt(c));
    }
    void rightClick(Cell c) const {
        QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, shownAt(c));
    }
    QPoint shownAt(Cell c) const { return view().widgetPointOf(CellCentre(c.x, c.y)).toPoint(); }
    char displayAt(int x, int y) const { return StoneChar(doc.displayBoard().at(x, y)); }
    char ruleAt(int x, int y) const { return StoneChar(doc.ruleBoard().at(x, y)); }

    // Makes the window active, so that shortcuts reach it.
    bool activate() const {
        frame->activateWindow();
        return QTest::qWaitForWindowActive(frame.get());
    }
    // The view as painted on screen.
    QImage screen() const { return view().grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

// Twenty-five cells three apart: stones there never touch, so nothing is ever captured.
inline Cell SpacedCell(int k) { return Cell{2 + 3 * (k % 6), 2 + 3 * (k / 6)}; }

inline bool IsRed(QRgb p) { return qRed(p) == 250 && qGreen(p) == 0 && qBlue(p) == 0; }
inline bool IsDark(QRgb p) { return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90; }
inline bool IsLight(QRgb p) { return qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) > 170; }
