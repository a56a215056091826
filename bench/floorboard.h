// The widget of the start-up floors that paints triq's board picture, from the pixels in the
// program, on the window's background: as little as showing that board can be.
#pragma once

#include "res/embeddedpictures.h"

#include <QPainter>
#include <QWidget>

class CFloorBoard : public QWidget {
public:
    // The picture's top left corner at `at`.
    explicit CFloorBoard(QPoint at = QPoint(0, 0)) : m_at(at) {}

    QSize sizeHint() const override { return EmbeddedPictures::board.image().size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawImage(m_at, EmbeddedPictures::board.image());
    }

private:
    QPoint m_at;
};
