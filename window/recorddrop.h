// Record files dragged from the file manager onto the window. One .tqp file, or one record in its
// text form (.txt), opens as Open opens it, the save question first while the record is modified;
// anything else (another kind of file, several files, something that is not a local file) is
// refused with a message. The question, the opening and the message come once the drop is over, so
// that the file manager is not kept waiting for them.
#pragma once

#include <QObject>
#include <QString>

class CRecordFiles;
class CUserDialogs;
class QMimeData;
class QWidget;

class CRecordDrop : public QObject {
    Q_OBJECT
public:
    // Makes the window take drops; belongs to the window.
    CRecordDrop(QWidget* window, CRecordFiles& files, CUserDialogs& dialogs);

    // The record file a drop carries, or an empty string with the reason it is refused.
    static QString DroppedRecord(const QMimeData& data, QString* refusal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CRecordFiles& m_files;
    CUserDialogs& m_dialogs;
};
