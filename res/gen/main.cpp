// triq-artgen: draws every picture the program ships in res/.
//   triq-artgen <output directory>

#include "art.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// Builds a list of file names with the functions that draw them, then draws and saves them one by
// one. The icon SVG is written apart, as it is not a QImage.
int main(int argc, char* argv[]) {
    // Text rendering needs a QGuiApplication; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable has to be set before it; a value
    // set by the user is kept.
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: triq-artgen <output directory>\n";
        return EXIT_FAILURE;
    }
    const QDir out(args.at(1));
    // This also creates the output directory itself when it does not exist, which saving a picture
    // would not do.
    if (!out.mkpath(QStringLiteral("icons"))) {
        err << "cannot create " << out.filePath(QStringLiteral("icons")) << '\n';
        return EXIT_FAILURE;
    }

    // The list holds functions, not images, so that the pictures need not all be in memory at
    // once. toolbar takes a scale and therefore needs a lambda to fit the signature without
    // arguments.
    std::vector<std::pair<QString, std::function<QImage()>>> pictures = {
        {QStringLiteral("stone_mask.png"), art::stoneMask},
        {QStringLiteral("toolbar.png"), [] { return art::toolbar(1); }},
        {QStringLiteral("toolbar@2x.png"), [] { return art::toolbar(2); }},
        {QStringLiteral("toolbar@3x.png"), [] { return art::toolbar(3); }},
        {QStringLiteral("toolbar_extra.png"), art::toolbarExtra},
    };
    // The board and the stones at 1, 2 and 3 device pixels a board pixel: name.png,
    // name@2x.png, name@3x.png.
    const std::pair<const char*, QImage (*)(int)> scaled[] = {
        {"board", art::board},
        {"black_stone", art::blackStone},
        {"white_stone", art::whiteStone},
        {"flower_stone", art::flowerStone},
        {"flower_blackstar", art::flowerBlackStar},
        {"flower_whitestar", art::flowerWhiteStar},
    };
    for (const auto& [name, draw] : scaled) {
        for (int scale : {1, 2, 3}) {
            const QString file =
                scale == 1 ? QStringLiteral("%1.png").arg(QLatin1String(name))
                           : QStringLiteral("%1@%2x.png").arg(QLatin1String(name)).arg(scale);
            // Captured by value, because the lambda runs after these loop variables are gone.
            pictures.emplace_back(file, [draw, scale] { return draw(scale); });
        }
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        pictures.emplace_back(QStringLiteral("icons/triq-%1.png").arg(size),
                              [size] { return art::iconImage(size); });

    // A failed picture is reported and the rest are still written; the exit code then tells of the
    // failure.
    bool ok = true;
    for (const auto& [name, draw] : pictures) {
        const QString path = out.filePath(name);
        if (!draw().save(path, "PNG")) {
            err << "cannot write " << path << '\n';
            ok = false;
        }
    }
    const QString svg = out.filePath(QStringLiteral("icon.svg"));
    if (!art::writeIconSvg(svg)) {
        err << "cannot write " << svg << '\n';
        ok = false;
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
