#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

class QLocalSocket;

// One running instance per user. The first start takes a lock in the user's runtime
// directory and listens on a local socket beside it, open to this user only; a later start
// with a file hands its absolute path to it and ends. A lock left by an instance that was
// killed is taken over, together with its socket, and so is a lock file that names no
// owner (empty or garbled).
//
// The runtime directory is $XDG_RUNTIME_DIR or, when that is unset, a folder zelvan-<uid>
// in the temporary folder, created private. A folder that is not ours alone (someone else's,
// open to others, a link) is refused: Listen and HandOver then fail at once and the program
// runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    explicit SingleInstance(QObject* parent = nullptr);

    // Becomes the running instance unless another one holds the lock: true when this object
    // now listens; filesReceived then reports what later starts send.
    bool Listen();

    // For a later start, before its event loop runs: sends the paths, made absolute, to the
    // running instance. Retries the connection for about a second, then waits a few seconds
    // for the receipt. True when the running instance has the paths; false when it cannot be
    // reached, and the program then starts normally.
    bool HandOver(const QStringList& paths) const;

    // Where the lock and the socket are; empty when the runtime directory is refused.
    QString lockPath() const;
    QString socketPath() const;

  signals:
    // Absolute paths from a later start, delivered from the event loop.
    void filesReceived(const QStringList& paths);

  private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString m_strDirectory;
    // Declared before the server so that the server, and its socket file, go first.
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer m_server;
};
