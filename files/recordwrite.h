// Writing a file safely (records, their text form, pictures, thumbnails, recovery files): the
// new file replaces the old one only when complete, and a failure says why. Also what a file
// looked like when it was last read or written, so that a change made by another program since
// then can be noticed before it is overwritten.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <string>

#include <sys/types.h>

// The hash a stamp holds. It tells another program's change of the file, so any hash that no
// accident matches will do; BLAKE2b is 2.5 times as fast as SHA-256 here (540 against 220 MB/s
// on a 66 MB record), which is felt when a large record is opened or saved.
inline constexpr QCryptographicHash::Algorithm STAMP_HASH = QCryptographicHash::Blake2b_256;

// A file as it was: which file it is, its size, and a hash of its first bytes, those the
// reader read (all of them for a file written by the program). A file with a hole of
// gigabytes is stamped, and checked again, at the cost of the bytes the reader took.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    dev_t device = 0;  // the file's identity: a file saved by renaming a new one over it is
    ino_t inode = 0;   // another file
    qint64 hashed = 0; // the bytes at the start of the file that the hash covers
    QByteArray hash;

    // The same bytes: the identity, the size and the hash agree (a file touched without a
    // change is the same; one changed twice within the same tick of the clock is not).
    bool sameBytes(const FileStamp& o) const {
        return exists == o.exists && size == o.size && device == o.device && inode == o.inode &&
               hashed == o.hashed && hash == o.hash;
    }
};

// The stamp of a regular file (or a symlink to one), its hash covering the first `hashed`
// bytes (all of them when negative); `exists` is false for anything else. The file is opened
// without blocking.
FileStamp StampFile(const QString& path, qint64 hashed = -1);
// The hash a stamp of these bytes holds.
QByteArray StampHashOf(const std::string& data);

struct WriteOutcome {
    bool ok = false;
    QString reason; // why not, for the user: "文件夹不可写", "文件名过长", "磁盘已满", ...
    FileStamp stamp; // of the file written; not set for a device

    explicit operator bool() const { return ok; }
};

// Writes the bytes to the file at `path`:
// - a character device (such as /dev/full or /dev/null) is written straight into;
// - any other target that is not a regular file (a folder, a FIFO, a socket) is refused;
// - a regular file, or a new one, is written as a temporary file in the same folder that
//   replaces it once complete and flushed to the disk; the temporary file has no name while it
//   is written where the file system allows that, its name always fits the folder's limit, and
//   those left by an earlier save of the same file that was killed are removed first;
// - when the folder is not writable but the file is, the file is written in place: its room is
//   taken first, so that a full disk leaves it as it was, and the old bytes are put back if a
//   write fails.
// Symlinks are followed: the file they lead to is written.
WriteOutcome WriteFileSafely(const QString& path, const std::string& data);

// True when nothing is at the path yet, or a regular file (through links, as writing follows
// them): what a picture may be written to. A FIFO would hold the writer, and a device or a
// folder would be replaced by the file renamed over it.
bool IsRegularOrAbsent(const QString& path);

// The line for standard error when a command could not write its file: "triq: TEXT：FILE", with
// "（REASON）" after it when the outcome has one.
QString WriteFailureLine(const QString& text, const QString& file, const WriteOutcome& outcome);

// The prefix and suffix of the temporary files of the file named `name` in a folder whose names
// may be up to `nameMax` bytes long.
struct TemporaryName {
    QByteArray prefix;
    QByteArray suffix;
};
TemporaryName TemporaryNameFor(const QByteArray& name, long nameMax);
