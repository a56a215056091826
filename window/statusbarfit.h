// Keeps the status bar's panes within its width: when the window is too narrow for all of them,
// the panes given give way one by one, in the order given, and come back as soon as there is
// room; only then do the panes that can be shortened (CShorteningPane: the file, the players,
// the tool and number mode) give up room, each down to its least width.
#pragma once

#include <QLabel>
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

// A pane that shows its whole text where there is room for it, and a shorter one where there is
// not: by default the text shortened in its middle. While shortened, its tooltip shows the whole
// text above its own tooltip. text() is always the whole text.
class CShorteningPane : public QLabel {
public:
    explicit CShorteningPane(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // True while the pane shows less than its whole text.
    bool isShortened() const;
    // The text shown in `width` pixels when the whole text does not fit.
    virtual QString shortText(int width) const;

protected:
    // The least text worth showing: the width the pane may narrow to holds it.
    virtual QString leastText() const;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textRect() const;
};
