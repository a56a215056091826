/*
 * Derives the proposal from the record's own path when it has one, and otherwise from the
 * document's proposed name.
 */
#include "exportpath.h"

#include "record/clientdoc.h"

#include <QDir>
#include <QFileInfo>

QString ProposedExportPath(const CClientDoc& doc, const QString& suffix) {
    if (const std::string& path = doc.pathName(); !path.empty()) {
        const QFileInfo file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
        // Only the last suffix is replaced: "a.b.dat" with "txt" gives "a.b.txt", as an absolute
        // path.
        return file.absoluteDir().filePath(file.completeBaseName() + u'.' + suffix);
    }
    const std::string proposed = doc.ProposedFileName();
    const QString name =
        QFileInfo(QString::fromUtf8(proposed.data(), static_cast<qsizetype>(proposed.size())))
            .completeBaseName();
    return (name.isEmpty() ? QStringLiteral("Triq") : name) + u'.' + suffix;
}
