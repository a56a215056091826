// The application's style: the desktop's own, with the pictures of the extension buttons (the »
// that the menu bar and the toolbar show when the window is too narrow for all their items)
// read without loading the image plugins. Qt's common style adds those pictures by file name,
// and each such picture makes Qt ask every image plugin whether it reads it, so that the menu
// bar alone loaded the GIF, ICO, JPEG and SVG plugins at start-up (and libjpeg and QtSvg with
// them) for three PNG files built into Qt.
#pragma once

#include <QProxyStyle>

class CAppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};
