// The records that copies of the program left unsaved when they did not end normally: their
// recovery files, whose locks nobody holds, found at start-up. Files held by a running copy are
// never touched; locks that copies which ended abnormally left without a file are removed, and so
// are the locks of other hosts that nobody renewed for a week.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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
