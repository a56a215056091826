/*
 * Builds temporary file names, the hashes that stamps hold and the message for a failed write.
 */
#include "recordwrite.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

TemporaryName TemporaryNameFor(const QByteArray& name, long nameMax) {
    TemporaryName t{QByteArray("."), QByteArray(".triq-save")};
    // "." + name + "~" + six letters + suffix, the name cut (between characters) to fit.
    const qsizetype room = std::max<qsizetype>(0, nameMax - 1 - 1 - 6 - t.suffix.size());
    qsizetype keep = std::min(room, name.size());
    // A cut inside a UTF-8 character moves back to its first byte: with nameMax 255 the room is
    // 237, so 236 ASCII letters and a three-byte character keep 236.
    while (keep > 0 && keep < name.size() && (static_cast<uchar>(name[keep]) & 0xC0) == 0x80)
        --keep;
    t.prefix += name.left(keep) + '~';
    return t;
}

QByteArray StampHashOf(const std::string& data) {
    return QCryptographicHash::hash(
        QByteArrayView(data.data(), static_cast<qsizetype>(data.size())), STAMP_HASH);
}

QString WriteFailureLine(const QString& text, const QString& file, const WriteOutcome& outcome) {
    // One arg call fills both places, so a "%2" within the text stays as it is.
    QString line = QCoreApplication::translate("FileReason", "triq: %1：%2")
                       .arg(text, QDir::toNativeSeparators(file));
    if (!outcome.reason.isEmpty())
        line += QCoreApplication::translate("FileReason", "（%1）").arg(outcome.reason);
    return line;
}
