// Recovery files: a copy of an unsaved record, kept so that a crash or a power cut costs no
// recorded move. Each running copy of the program writes its own file in the recovery folder,
// guarded by a lock file beside it that the copy holds while it runs; a file whose lock nobody
// holds was left by a copy that did not end normally.
//
// Whatever is in the folder may have been put there by someone else: the folder is used only
// when it is a real folder of this user (never a symbolic link, and its permissions are never
// changed), only regular files are read from it, without blocking and never beyond the size a
// recovery file can have.
#pragma once

#include "record/recoveryformat.h"
#include "recordwrite.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// $XDG_STATE_HOME/triq, or ~/.local/state/triq when XDG_STATE_HOME is not set; empty when HOME
// is not set either: then there are no recovery files.
QString RecoveryDirectory();

// Recovery files end in ".recovery"; the lock of FILE is FILE.lock.
extern const QString RECOVERY_SUFFIX;
QString RecoveryLockPath(const QString& file);

// The recovery folder, open for use.
class CRecoveryFolder {
public:
    struct Entry {
        QString name; // the file's name in the folder
        QDateTime modified;
    };

    // Opens the folder, first making it (for its owner only) when it is missing and `create`
    // is set. It is refused when the path is empty, it is a symbolic link, not a folder, another
    // user's or cannot be read; why() then says so.
    CRecoveryFolder(const QString& path, bool create);
    ~CRecoveryFolder();
    CRecoveryFolder(const CRecoveryFolder&) = delete;
    CRecoveryFolder& operator=(const CRecoveryFolder&) = delete;

    bool isOpen() const { return m_handle != nullptr; }
    const QString& path() const { return m_path; }
    const QString& why() const { return m_why; }
    QString filePath(const QString& name) const;

    // The regular files with RECOVERY_SUFFIX, newest first.
    std::vector<Entry> recoveryFiles() const;
    // The regular files with the lock suffix, as name and last change.
    std::vector<Entry> lockFiles() const;
    enum class LockState {
        Free,   // no lock, or one whose process is gone
        Held,   // held by a running copy of this host, or a lock of another host
        Unsafe, // not a small regular file: neither read nor taken
    };
    // The state of the named file's lock, found without taking it (which would write it
    // through to the disk).
    LockState lockState(const QString& name) const;
    // The contents of the named file; nothing when it is not a regular file, is too large or
    // does not decode.
    std::optional<RecoveryContents> read(const QString& name) const;
    // Removes the named file; true when it is gone.
    bool remove(const QString& name) const;

private:
    // What the open folder holds on to: its descriptor on Linux.
    struct Handle;

    QString m_path;
    QString m_why;
    std::unique_ptr<Handle> m_handle;
};

// Writes the file atomically (WriteFileSafely): a reader sees the old contents or the new,
// never a part, also after a crash. Not ok, with the reason, when it could not be written.
WriteOutcome WriteRecoveryFile(const QString& file, const std::string& encoded);
// Appends to the file, which must be a regular file already, and flushes it to the disk.
WriteOutcome AppendRecoveryFile(const QString& file, const std::string& bytes);
// The record in the file (which must be a regular file, read as in CRecoveryFolder::read).
std::optional<RecoveryContents> ReadRecoveryFile(const QString& file);
// The record in a recovery file's bytes; nothing when they do not decode or the memory cannot
// take them.
std::optional<RecoveryContents> DecodeRecoveryFile(const std::string& bytes);
// Renews the time of the file's lock, so that other hosts do not take it as left behind.
void TouchRecoveryLock(const QString& file);
