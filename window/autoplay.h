// 自动打谱: steps the record forward one move per interval. It stops at the end of the record,
// when started or stopped again (Space), at any mouse press or key press in the program, and
// when the record itself changes or is replaced (a file dropped on the window, for example).
// A press on the board only stops it: it does not also play a move there, which would cut the
// record being replayed. Other presses stop it and then do what they always do.
#pragma once

#include "record/clientdoc.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QWidget;

class CAutoPlay : public QObject, public CDocObserver {
    Q_OBJECT
public:
    // `step` moves the record forward one move; `board` is the widget whose presses are only
    // taken as a stop. The interval is the remembered one.
    CAutoPlay(CClientDoc& doc, QWidget* board, std::function<void()> step,
              QObject* parent = nullptr);
    ~CAutoPlay() override;

    bool isRunning() const { return m_timer.isActive(); }
    // True when start() would run: the record has a move after the replay position.
    bool canStart() const;
    // Starts stepping (the first step after one interval); nothing at the end of the record.
    void start();
    void stop();
    void toggle() { isRunning() ? stop() : start(); }

    int interval() const { return m_timer.interval(); }
    // Milliseconds, brought into 200..10000 and remembered; a running autoplay keeps going at
    // the new pace.
    void setInterval(int ms);

signals:
    void runningChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void Step();

    CClientDoc& m_doc;
    QWidget* m_pBoard;
    std::function<void()> m_step;
    QTimer m_timer;
};
