// The recent-file list: most recent first, kept in the profile section "Recent File List"
// as File1, File2, ... and written whenever it changes.
#pragma once

#include <QString>
#include <QStringList>

namespace kel {

class RecentFileList {
public:
    explicit RecentFileList(int size = 4);

    void ReadList();
    void WriteList() const;

    // Puts the path at the top (moving it when present) and drops what falls off the end.
    void Add(const QString& path);
    void Remove(int index);

    int Size() const { return m_size; }
    int Count() const { return int(m_entries.size()); }
    const QStringList& Entries() const { return m_entries; }
    // "&1 path" for entry 0.
    QString MenuText(int index) const;

private:
    int m_size;
    QStringList m_entries;
};

}  // namespace kel
