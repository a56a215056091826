// At start-up: the records that copies of the program left unsaved when they did not end
// normally (files/leftrecovery.h finds them), offered in one question, newest first. The record
// restored (only one) opens modified and without a file: its first save goes through Save As,
// with the file it had proposed. Files answered 丢弃 are removed, those left for later stay. A
// file that does not decode is offered as damaged, for removal only; one whose record reads only
// in part says so.
#pragma once

#include "files/leftrecovery.h"

#include <QString>

#include <functional>

class CClientDoc;
class CUserDialogs;

// "Triq 上次没有正常退出，留下了 N 份未保存的棋谱……"
QString RestoreQuestion(qsizetype count);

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
