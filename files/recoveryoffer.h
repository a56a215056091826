// At start-up: the records that copies of the program left unsaved when they did not end
// normally (their recovery files, whose locks nobody holds), offered in one question, newest
// first. The record restored (only one) opens modified and without a file: its first save goes
// through Save As, with the file it had proposed. Files answered 丢弃 are removed, those left for
// later stay. A file that does not decode is offered as damaged, for removal only; one whose
// record reads only in part says so. Files held by a running copy are never touched; locks that
// copies which ended abnormally left without a file are removed, and so are the locks of other
// hosts that nobody renewed for a week.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class CClientDoc;
class CUserDialogs;

// "Triq 上次没有正常退出，留下了 N 份未保存的棋谱……"
QString RestoreQuestion(qsizetype count);

// A file left by a copy that did not end normally, found at start-up.
struct LeftRecoveryFile {
    QString name; // in the recovery folder
    QString text; // as the question lists it
    bool restorable = false;
};

struct LeftRecoveryFiles {
    QString directory;
    std::vector<LeftRecoveryFile> files; // newest first
};

// The recovery files in the folder other than `ownFile` (this copy's own, which is left alone)
// that no running copy holds, newest first, once the stale locks are removed. Touches no
// document, so that it can run on a thread of its own while the window is shown.
// When `stop` is given and becomes true, the search ends before the next file (what was found
// so far is returned).
LeftRecoveryFiles FindLeftRecoveryFiles(const QString& directory, const QString& ownFile,
                                        const std::atomic<bool>* stop = nullptr);

// Runs FindLeftRecoveryFiles on a thread of its own that the window does not wait for, and hands
// what it found to `found` on the receiver's thread, unless the receiver is gone by then. The
// search is stopped and waited for when this goes (a program that ends early never leaves it
// reading while the program is taken down).
class CLeftRecoverySearch {
public:
    CLeftRecoverySearch(const QString& directory, const QString& ownFile, QObject* receiver,
                        std::function<void(std::shared_ptr<LeftRecoveryFiles>)> found);
    ~CLeftRecoverySearch();
    CLeftRecoverySearch(const CLeftRecoverySearch&) = delete;
    CLeftRecoverySearch& operator=(const CLeftRecoverySearch&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

struct RecoveryOutcome {
    bool restored = false;
    QString proposedPath; // the restored record's file before, to propose at its first save
    QString message;      // what reading the restored record had to say, as opening a file says it
};

// Asks the question about the files found, if any, and does what was answered. `mayReplace`,
// when given, is asked before the document is replaced by the restored record (the save
// question); when it says no, that file stays for later.
RecoveryOutcome OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, LeftRecoveryFiles& files,
                              const std::function<bool()>& mayReplace = {});
// Finds the files and offers them.
RecoveryOutcome OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                              const QString& ownFile);
