// Keeps the status bar's panes within its width: when the window is too narrow for all of them,
// the panes at its right end give way one by one, in the order given, and come back as soon as
// there is room. The panes on the left (the prompt, the move and the file) stay; the file pane
// narrows once the others have gone.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QStatusBar;
class QWidget;

class CStatusBarFit : public QObject {
public:
    // `giveWay`: permanent panes of `bar`, the first to go first.
    CStatusBarFit(QStatusBar* bar, QList<QWidget*> giveWay);

    // Shows as many of the panes as fit, hides the others.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStatusBar* m_pBar;
    QList<QPointer<QWidget>> m_giveWay;
};
