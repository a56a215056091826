/*
 * Keeps a short list of file paths in memory and mirrors it to the settings. The constructor loads
 * it; add() and remove() change the list first and then call write(), which stores every slot and
 * runs the change callback. Menu texts are made on request through AbbreviatePath().
 */
#include "recentfilelist.h"

#include "settingsfile.h"

#include <QDir>

namespace {

const char* const GROUP = "Recent File List";

QString Key(int index) { return QStringLiteral("File%1").arg(index + 1); }

} // namespace

CRecentFileList::CRecentFileList() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    if (!settings)
        return;
    settings->beginGroup(QLatin1String(GROUP));
    for (int i = 0; i < SIZE; ++i) {
        const QString path = settings->value(Key(i)).toString();
        // Empty and repeated entries are skipped and later ones move up: a, empty, a, b loads as
        // a, b.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::add(const QString& path) {
    // Paths are compared as exact strings. With a, b, c, d in the list, adding c gives c, a, b, d,
    // and adding e gives e, a, b, c.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > SIZE)
        m_files.removeLast();
    write();
}

void CRecentFileList::remove(int index) {
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    write();
}

QString CRecentFileList::menuText(int index) const {
    if (index < 0 || index >= m_files.size())
        return QString();
    QString name = AbbreviatePath(m_files.at(index));
    // A single & would mark a shortcut key in the menu. Doubling comes after the shortening, so
    // the extra signs do not count towards its limit.
    name.replace(u'&', QLatin1String("&&"));
    // The name goes in last, so a "%1" inside it stays plain text.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(name);
}

void CRecentFileList::write() const {
    if (const std::unique_ptr<QSettings> settings = OpenSettings()) {
        settings->beginGroup(QLatin1String(GROUP));
        for (int i = 0; i < SIZE; ++i) {
            // Slots past the end are removed, or a dropped file would be back at the next start.
            if (i < m_files.size())
                settings->setValue(Key(i), m_files.at(i));
            else
                settings->remove(Key(i));
        }
    }
    // Runs even when the settings could not be opened, since the list in memory has changed.
    if (m_onChanged)
        m_onChanged();
}

QString AbbreviatePath(const QString& path, int maxLength) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= maxLength)
        return native;
    const QChar sep = QDir::separator();
    QStringList parts = native.split(sep);
    const QString name = parts.takeLast();
    const QString ellipsis = QStringLiteral("...");
    if (name.size() > maxLength)
        return name.left(maxLength - ellipsis.size()) + ellipsis;

    // The root: "/" of an absolute path, nothing of a relative one.
    const QString root = native.startsWith(sep) ? QString(sep) : QString();
    QString tail = name;
    // With a limit of 30, an absolute path whose name has 26 characters gives 1 + 3 + 1 + 26 = 31,
    // so the name stands alone.
    if (root.size() + ellipsis.size() + 1 + tail.size() > maxLength)
        return name;
    // Adds folders from the right while the whole still fits. With a limit of 30,
    // "/home/user/records/games/spring/final.tqp" takes in "spring" (21) and "games" (27);
    // "records" would make 35, so the result is "/.../games/spring/final.tqp".
    while (!parts.isEmpty()) {
        const QString candidate = parts.last() + sep + tail;
        if (root.size() + ellipsis.size() + 1 + candidate.size() > maxLength)
            break;
        tail = candidate;
        parts.removeLast();
    }
    return root + ellipsis + sep + tail;
}
