/*
 * Filters the window's drag and drop events and opens a dropped record file. Drags that carry URLs
 * are accepted while they move; DroppedRecord() judges the content only at the drop, returning a
 * path or filling in a reason. What follows, either the message or the save question and the
 * opening, is left to a zero timer, so the event handler returns first.
 */
#include "recorddrop.h"

#include "recordfiles.h"
#include "view/userdialogs.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

CRecordDrop::CRecordDrop(QWidget* window, CRecordFiles& files, CUserDialogs& dialogs)
    : QObject(window), m_files(files), m_dialogs(dialogs) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

// refusal must not be null; it is written only when the returned path is empty.
QString CRecordDrop::DroppedRecord(const QMimeData& data, QString* refusal) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1) {
        *refusal = QCoreApplication::translate("RecordDrop", "一次只能打开一个棋谱文件。");
        return QString();
    }
    const QUrl& url = urls.constFirst();
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const QString suffix = QFileInfo(path).suffix();
    const bool record = suffix.compare(QLatin1String("tqp"), Qt::CaseInsensitive) == 0 ||
                        suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    // Only the name is judged here; whether the file can be read and holds a record shows when it
    // is opened.
    if (path.isEmpty() || !record) {
        *refusal = QCoreApplication::translate("RecordDrop",
                                               "不能打开“%1”：只能打开 .tqp 或 .txt 棋谱文件。")
                       .arg(path.isEmpty() ? url.toDisplayString() : QFileInfo(path).fileName());
        return QString();
    }
    return path;
}

bool CRecordDrop::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Every drop of files is taken, so that a refused one can say why.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasUrls())
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls())
            return false;
        QString refusal;
        const QString path = DroppedRecord(*drop->mimeData(), &refusal);
        if (path.isEmpty()) {
            // Tells the drag source that nothing was taken. The filter still returns true, so the
            // window itself does not handle the event.
            drop->ignore();
            QTimer::singleShot(0, this, [this, refusal] { m_dialogs.message(refusal); });
        } else {
            drop->acceptProposedAction();
            // path is captured by value because the local is gone when the timer fires. openFile()
            // does not ask about unsaved changes, hence maybeSave() before it.
            QTimer::singleShot(0, this, [this, path] {
                if (m_files.maybeSave())
                    m_files.openFile(path);
            });
        }
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
