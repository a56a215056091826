#include "appstyle.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <array>

namespace {

// The pictures Qt's common style gives the extension buttons, or a null icon when this Qt has
// not all of them.
QIcon CommonExtensionIcon(bool horizontal) {
    const QString kind = !horizontal                        ? QStringLiteral("v")
                         : QGuiApplication::isRightToLeft() ? QStringLiteral("h-rtl")
                                                            : QStringLiteral("h");
    const std::array<int, 3> sizes = horizontal ? std::array{8, 16, 32} : std::array{5, 10, 20};
    QIcon icon;
    for (int size : sizes) {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png")
                .arg(kind)
                .arg(size),
            "png");
        // PNG only: no plugin is asked.
        reader.setAutoDetectImageFormat(false);
        const QImage picture = reader.read();
        if (picture.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

QIcon CAppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                              const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
        // Only the styles that take these pictures from Qt's common style; others draw their own.
        const QString style = baseStyle()->name();
        if (style == u"fusion" || style == u"windows") {
            const QIcon pictures = CommonExtensionIcon(icon == SP_ToolBarHorizontalExtensionButton);
            if (!pictures.isNull())
                return pictures;
        }
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
