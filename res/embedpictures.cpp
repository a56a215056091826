// triq-embedpictures: writes the C++ source that holds pictures as pixels (embeddedpictures.h).
//   triq-embedpictures OUT.cpp RES_DIR NAME=FILE.png... NAME:FILE...
// Each NAME=FILE.png becomes EmbeddedPictures::NAME, the picture of RES_DIR/FILE.png converted
// as the program draws it: RGB32 when it is opaque, else ARGB32_Premultiplied. Each NAME:FILE
// becomes EmbeddedFiles::NAME, the bytes of RES_DIR/FILE as they are. Each pixel is written as
// its 32-bit value (0xAARRGGBB), which is what those formats hold in a quint32; the compiler
// lays the values out in the byte order of the machine the program is built for, so the source
// does not depend on the byte order of the machine that runs this.
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdlib>
#include <cstring>

namespace {

// Writes the picture's pixels as an array, and adds its definition to `definitions`.
bool WritePicture(QTextStream& out, QString& definitions, const QString& name,
                  const QString& source, const QString& resDir, QTextStream& err) {
    QImage image(resDir + QLatin1Char('/') + source);
    if (image.isNull()) {
        err << "triq-embedpictures: cannot read " << resDir << '/' << source << '\n';
        return false;
    }
    const bool opaque = !image.hasAlphaChannel();
    image =
        image.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    out << "alignas(16) const quint32 " << name << "Pixels[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((y * image.width() + x) % 8 == 0)
                out << "\n   ";
            out << " 0x" << QString::number(row[x], 16).rightJustified(8, u'0') << ',';
        }
    }
    out << "\n};\n\n";
    definitions += QStringLiteral("const EmbeddedPicture EmbeddedPictures::%1 = {\"%2\", %3, %4, "
                                  "QImage::%5, %1Pixels};\n")
                       .arg(name, source)
                       .arg(image.width())
                       .arg(image.height())
                       .arg(QLatin1String(opaque ? "Format_RGB32" : "Format_ARGB32_Premultiplied"));
    return true;
}

// Writes the file's bytes as an array, and adds its definition to `definitions`.
bool WriteFile(QTextStream& out, QString& definitions, const QString& name, const QString& source,
               const QString& resDir, QTextStream& err) {
    QFile file(resDir + QLatin1Char('/') + source);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "triq-embedpictures: cannot read " << resDir << '/' << source << '\n';
        return false;
    }
    const QByteArray bytes = file.readAll();
    out << "const unsigned char " << name << "Bytes[] = {";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 16 == 0)
            out << "\n   ";
        out << ' ' << static_cast<unsigned char>(bytes[i]) << ',';
    }
    out << "\n};\n\n";
    definitions += QStringLiteral("const EmbeddedFile EmbeddedFiles::%1 = {\"%2\", %1Bytes, %3};\n")
                       .arg(name, source)
                       .arg(bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QTextStream err(stderr);
    if (argc < 4) {
        err << "usage: triq-embedpictures OUT.cpp RES_DIR NAME=FILE.png... NAME:FILE...\n";
        return EXIT_FAILURE;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        err << "triq-embedpictures: cannot write " << argv[1] << '\n';
        return EXIT_FAILURE;
    }
    const QString resDir = QString::fromLocal8Bit(argv[2]);
    QTextStream out(&file);
    out << "// Written by triq-embedpictures from the PNG files of res/; do not edit.\n"
        << "#include \"res/embeddedpictures.h\"\n\n"
        << "namespace {\n\n";
    QString definitions;
    for (int i = 3; i < argc; ++i) {
        const char* split = std::strpbrk(argv[i], "=:");
        if (!split) {
            err << "triq-embedpictures: " << argv[i] << " is neither NAME=FILE.png nor NAME:FILE\n";
            return EXIT_FAILURE;
        }
        const QString name = QString::fromLocal8Bit(argv[i], split - argv[i]);
        const QString source = QString::fromLocal8Bit(split + 1);
        if (!(*split == '=' ? WritePicture(out, definitions, name, source, resDir, err)
                            : WriteFile(out, definitions, name, source, resDir, err)))
            return EXIT_FAILURE;
    }
    out << "} // namespace\n\n" << definitions;
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        err << "triq-embedpictures: cannot write " << argv[1] << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
