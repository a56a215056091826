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

int main(int argc, char* argv[]) {
    // Text rendering needs a QGuiApplication; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: triq-artgen <output directory>\n";
        return EXIT_FAILURE;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("icons"))) {
        err << "cannot create " << out.filePath(QStringLiteral("icons")) << '\n';
        return EXIT_FAILURE;
    }

    std::vector<std::pair<QString, std::function<QImage()>>> pictures = {
        {QStringLiteral("board.png"), art::board},
        {QStringLiteral("stone_mask.png"), art::stoneMask},
        {QStringLiteral("black_stone.png"), art::blackStone},
        {QStringLiteral("white_stone.png"), art::whiteStone},
        {QStringLiteral("flower_stone.png"), art::flowerStone},
        {QStringLiteral("flower_blackstar.png"), art::flowerBlackStar},
        {QStringLiteral("flower_whitestar.png"), art::flowerWhiteStar},
        {QStringLiteral("toolbar.png"), art::toolbar},
        {QStringLiteral("toolbar_extra.png"), art::toolbarExtra},
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        pictures.emplace_back(QStringLiteral("icons/triq-%1.png").arg(size),
                              [size] { return art::iconImage(size); });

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
