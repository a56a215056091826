// Opening a record: the one way the window, the batch mode, the export, the thumbnail, the print
// command and recovery read a record into a document, with one set of messages for all of them.
#pragma once

#include "record/recordfile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <streambuf>

class CClientDoc;
class QTextStream;
struct FileStamp;

// No record file is longer: the longest count field, 2^31 - 1 entries, and room for what may
// follow them. A longer stream is read up to here.
inline constexpr int64_t RECORD_FILE_LIMIT = 6 + 8 * int64_t{0x7FFFFFFF} + (int64_t{1} << 30);

struct RecordOpenResult {
    enum class Outcome {
        Opened,     // the document holds the record (perhaps cut: kept < claimed)
        Unreadable, // not a regular file, or it cannot be opened; the document is untouched
        NotARecord, // the bytes are not a record; the document is emptied
    };
    Outcome outcome = Outcome::Unreadable;
    uint64_t claimed = 0; // the entries the file states
    uint64_t kept = 0;    // the entries read
    QString textError;    // NotARecord of the text form: the line and what was expected there
    TextFault textFault;  // the same in its parts, told in the program's language
    // The block of star marks, comments and information after the moves was damaged and left
    // out; the moves were kept.
    bool extrasDamaged = false;
    // NotARecord because the memory ran out while it was read: told as "打开文档失败。".
    bool outOfMemory = false;

    bool ok() const { return outcome == Outcome::Opened; }
    // Opened, but only the first `kept` of the `claimed` entries were sound.
    bool cut() const { return ok() && kept < claimed; }
    // What the user is told: "打开文档失败。", "非预期的文件格式。" (for faulty text
    // "文本棋谱有误：第 N 行：应为……。"), for a cut record
    // "文件已损坏：只读出了 K 手（文件记载 N 手）。", for a damaged block after the moves
    // "附加信息已损坏，已忽略。" (on a line of its own after the other), otherwise nothing.
    QString message() const;
    // The same for standard error, naming the file: "triq: 打开文档失败：FILE" and so on; empty
    // when there is nothing to say.
    QString errorLine(const QString& file) const;
};

// For the commands without a window: prints the result's line for standard error, if it has
// one, and says whether the record opened.
bool ReportOpened(const RecordOpenResult& opened, const QString& file, QTextStream& err);
// For the commands without a window: shows the position after `move` moves (the end when it is
// negative); false, with the message, when the record is shorter.
bool GoToRequestedMove(CClientDoc& doc, int32_t move, const QString& file, QTextStream& err);

// Reads the record file at `path` into the document (through CClientDoc::ReadRecordFrom). Only a
// regular file (or a symlink to one) is read; it is opened without blocking, so a FIFO or a
// device is refused rather than waited on, and read no further than RECORD_FILE_LIMIT. A file
// whose name ends in ".txt" must hold the text form; any other may hold either form. Title, path
// and the modified flag are the caller's. With `stamp`, also the stamp of the file as it was read
// (its identity and size, and a hash of the bytes the reader took), for the check before the
// file is saved over; it stays as it was when the file cannot be opened.
RecordOpenResult OpenRecordFile(CClientDoc& doc, const QString& path, FileStamp* stamp = nullptr);
// The same for a record's bytes held in memory (a recovery file embeds them).
RecordOpenResult OpenRecordBytes(CClientDoc& doc, const QByteArray& bytes);
// The step both end in, and the file layer's two paths with them: reads the record from `bytes`
// into the document; with `textOnly`, only the text form is taken.
RecordOpenResult ReadRecordStream(CClientDoc& doc, std::streambuf& bytes, bool textOnly = false);
