/*
 * Keeps a newest-first list of distinct absolute paths in memory, loads it from the settings with
 * ReadList, and writes it back on Add and Remove before emitting changed.
 */
#include "recent_file_list.h"

#include <QFileInfo>
#include <QSettings>

static const char* const kSection = "Recent File List";

RecentFileList::RecentFileList(QSettings* settings, int size)
    : m_settings(settings), m_nSize(size) {}

void RecentFileList::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a listed file to the top: adding B to A, B gives B, A.
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
    WriteList();
    emit changed();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    WriteList();
    emit changed();
}

void RecentFileList::ReadList() {
    m_files.clear();
    m_settings->beginGroup(kSection);
    for (int i = 1; i <= m_nSize; ++i) {
        const QString file = m_settings->value(QStringLiteral("File%1").arg(i)).toString();
        // Gaps and repeats are skipped, so File1 and File3 alone load as entries 0 and 1.
        if (!file.isEmpty() && !m_files.contains(file))
            m_files.append(file);
    }
    m_settings->endGroup();
    emit changed();
}

void RecentFileList::WriteList() const {
    m_settings->beginGroup(kSection);
    // Empties the group first, so a shortened list leaves no stale FileN keys behind.
    m_settings->remove(QString());
    for (int i = 0; i < m_files.size(); ++i) {
        m_settings->setValue(QStringLiteral("File%1").arg(i + 1), m_files[i]);
    }
    m_settings->endGroup();
    m_settings->sync();
}
