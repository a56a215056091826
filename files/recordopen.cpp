/*
 * Reads a record's bytes into a document and words the outcome for the user. Bytes in memory are
 * wrapped as a stream buffer and go through ReadRecordStream, which turns the document's own read
 * result into a RecordOpenResult. That result builds its text in message(), errorLine() puts the
 * program and file name to it, and ReportOpened prints it. GoToRequestedMove counts on the moves
 * already read, so it belongs after a successful open.
 */
#include "recordopen.h"

#include "record/clientdoc.h"
#include "record/recordmessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <istream>
#include <new>
#include <streambuf>

namespace {

// Bytes in memory as a stream, without a copy.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* data, int64_t size) {
        char* begin = const_cast<char*>(data); // only ever read
        // The whole array is the get area from the start, so the inherited underflow, which
        // reports the end, is right once it is used up.
        setg(begin, begin, begin + size);
    }
};

// The record layer's messages in the program's language.
std::string TranslatedMessage(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

} // namespace

RecordOpenResult ReadRecordStream(CClientDoc& doc, std::streambuf& bytes, bool textOnly) {
    std::istream in(&bytes);
    RecordOpenResult result;
    RecordReadResult read;
    try {
        read = doc.ReadRecordFrom(in, textOnly);
    } catch (const std::bad_alloc&) {
        // Whatever the file holds, it cannot be opened in the memory there is.
        doc.DeleteContents();
        // The counts stay 0 here; outOfMemory makes message() give the plain failure text instead
        // of blaming the file's format.
        result.outcome = RecordOpenResult::Outcome::NotARecord;
        result.outOfMemory = true;
        return result;
    }
    result.outcome =
        read.ok() ? RecordOpenResult::Outcome::Opened : RecordOpenResult::Outcome::NotARecord;
    result.claimed = read.claimed;
    result.kept = read.kept;
    result.textError = QString::fromStdString(read.textError);
    result.textFault = read.textFault;
    // Damage after the moves is only worth telling when the moves themselves were kept.
    result.extrasDamaged = read.ok() && read.extrasDamaged;
    return result;
}

QString RecordOpenResult::message() const {
    switch (outcome) {
    case Outcome::Unreadable:
        return QCoreApplication::translate("RecordMessages", OPEN_FAILED_MESSAGE.data());
    case Outcome::NotARecord:
        if (outOfMemory)
            return QCoreApplication::translate("RecordMessages", OPEN_FAILED_MESSAGE.data());
        // A fault held in parts is put into words in the program's language; without one, the
        // reader's ready-made text is used.
        return QString::fromStdString(
            NotARecordMessage(textFault.what ? DescribeTextFault(textFault, TranslatedMessage)
                                             : textError.toStdString(),
                              TranslatedMessage));
    case Outcome::Opened:
        break;
    }
    return QString::fromStdString(
        OpenedRecordMessage(kept, claimed, extrasDamaged, TranslatedMessage));
}

QString RecordOpenResult::errorLine(const QString& file) const {
    const QString text = message();
    if (text.isEmpty())
        return {};
    // An opened record can still have two lines to tell, so each line break is followed by the
    // prefix again.
    if (ok())
        return QStringLiteral("triq: ") +
               QString(text).replace(QLatin1Char('\n'), QStringLiteral("\ntriq: "));
    // The message's closing full stop is cut off so that the colon and file name can follow. Both
    // values go in with one arg call, so a "%1" inside a file name stays as it is.
    return QCoreApplication::translate("RecordOpen", "triq: %1：%2")
        .arg(text.chopped(1), QDir::toNativeSeparators(file));
}

RecordOpenResult OpenRecordBytes(CClientDoc& doc, const QByteArray& bytes) {
    MemoryBuffer buffer(bytes.constData(), std::min<int64_t>(bytes.size(), RECORD_FILE_LIMIT));
    return ReadRecordStream(doc, buffer);
}

bool ReportOpened(const RecordOpenResult& opened, const QString& file, QTextStream& err) {
    if (const QString line = opened.errorLine(file); !line.isEmpty())
        err << line << '\n';
    return opened.ok();
}

bool GoToRequestedMove(CClientDoc& doc, int32_t move, const QString& file, QTextStream& err) {
    // With 80 moves, -1 becomes 80 and 0 shows the start; 81 is refused before the document's
    // position is changed.
    const int32_t target = move < 0 ? doc.moveCount() : move;
    if (target > doc.moveCount()) {
        err << QCoreApplication::translate("RecordOpen",
                                           "triq: --move %1 超出了棋谱：%2 只有 %3 手\n")
                   .arg(target)
                   .arg(QDir::toNativeSeparators(file))
                   .arg(doc.moveCount());
        return false;
    }
    doc.GoToMove(target);
    return true;
}
