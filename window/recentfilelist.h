// The recent-file list: four entries, newest first, kept in the user's settings under
// "triq" / "triq" (~/.config/triq/triq.conf), group "Recent File List", File1..File4.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CRecentFileList {
public:
    static constexpr int SIZE = 4;

    // Reads the list from the settings.
    CRecentFileList();

    const QStringList& files() const { return m_files; }
    // Called after every change of the list.
    void setOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }
    // Puts the file first, dropping an older entry of the same file and the oldest beyond four.
    void add(const QString& path);
    void remove(int index);
    // "&1 name" for the menu, the name shortened to 30 characters; empty when there is none.
    QString menuText(int index) const;

private:
    void write() const;

    QStringList m_files;
    std::function<void()> m_onChanged;
};

// A path shortened for a menu: a path of up to maxLength characters as it is; otherwise the
// root, "...", and as many trailing folders as fit before the file name; the file name alone
// (itself shortened) when even that does not fit.
QString AbbreviatePath(const QString& path, int maxLength = 30);
