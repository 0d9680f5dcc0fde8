#pragma once

#include <QObject>
#include <QStringList>

class QSettings;

// The most recently opened or saved files, newest first, kept in the settings.
class RecentFileList : public QObject {
    Q_OBJECT
  public:
    RecentFileList(QSettings* settings, int size);

    const QStringList& files() const { return m_files; }
    void Add(const QString& path);
    void Remove(int index);
    void ReadList();
    void WriteList() const;

  signals:
    void changed();

  private:
    QSettings* m_settings;
    int m_nSize;
    QStringList m_files;
};
