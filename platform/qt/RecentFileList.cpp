/*
 * Holds the list in memory; ReadList fills it from the profile, and Add and Remove write it back
 * in full after each change. Add stores cleaned absolute paths, so two spellings of one path share
 * an entry.
 */
#include "platform/qt/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <string>

#include "platform/qt/Profile.h"

namespace kel {
namespace {

constexpr const char* kSection = "Recent File List";

std::string EntryKey(int index) { return "File" + std::to_string(index + 1); }

}  // namespace

RecentFileList::RecentFileList(int size) : m_size(size) {}

void RecentFileList::ReadList() {
    const ProfileBatch batch;
    m_entries.clear();
    for (int i = 0; i < m_size; ++i) {
        QString path = GetProfileText(kSection, EntryKey(i).c_str(), QString());
        // Gaps and duplicates are skipped and later entries move up: File1 and File3 alone give
        // indexes 0 and 1.
        if (!path.isEmpty() && !m_entries.contains(path)) m_entries << path;
    }
}

void RecentFileList::WriteList() const {
    const ProfileBatch batch;
    for (int i = 0; i < m_size; ++i) {
        // Slots past the end are removed, or a shortened list would find its old paths again on
        // the next read.
        if (i < m_entries.size())
            WriteProfileText(kSection, EntryKey(i).c_str(), m_entries[i]);
        else
            RemoveProfileValue(kSection, EntryKey(i).c_str());
    }
}

void RecentFileList::Add(const QString& path) {
    QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    m_entries.removeAll(full);
    m_entries.prepend(full);
    while (m_entries.size() > m_size) m_entries.removeLast();
    WriteList();
}

void RecentFileList::Remove(int index) {
    if (index < 0 || index >= m_entries.size()) return;
    m_entries.removeAt(index);
    WriteList();
}

QString RecentFileList::MenuText(int index) const {
    if (index < 0 || index >= m_entries.size()) return QString();
    // A single "&" in a menu text would mark the next letter as the access key.
    QString path = m_entries[index];
    path.replace(QLatin1Char('&'), QLatin1String("&&"));
    // The path goes in last, so a "%1" in it stays as text.
    return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

}  // namespace kel
