#include "single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <optional>

// A message is a header of 12 bytes, "ZLVN", the version and the size of the rest (both
// 32-bit big-endian), then the paths in UTF-8, each ended by a zero byte (the one byte no
// path can hold). The running instance answers "ok" when it has taken them, and drops a
// connection whose message is malformed or too slow to come.

namespace {

const QByteArray kMagic = QByteArrayLiteral("ZLVN");
constexpr quint32 kVersion = 1;
constexpr qint64 kHeaderSize = 12;
constexpr quint32 kMaxPayload = 64 * 1024;
const QByteArray kReceipt = QByteArrayLiteral("ok");

// Between the lock and listen() of a starting instance lie a few milliseconds.
constexpr int kConnectTimeMs = 1000;
// Far longer than an owner takes between creating its lock file and writing its pid in it.
constexpr int kLockWriteTimeMs = 100;
constexpr int kConnectStepMs = 100;
constexpr int kReceiptTimeMs = 3000;
constexpr int kReadTimeMs = 2000;

bool IsPrivateDirectory(const QString& dir) {
    struct stat st;
    if (dir.isEmpty() || ::lstat(QFile::encodeName(dir).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString RuntimeDirectory() {
    QString dir;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    } else {
        dir = QDir::tempPath() + "/zelvan-" + QString::number(::geteuid());
        const QByteArray native = QFile::encodeName(dir);
        // The umask may have taken the owner's bits too.
        if (::mkdir(native.constData(), 0700) == 0)
            ::chmod(native.constData(), 0700);
    }
    return IsPrivateDirectory(dir) ? dir : QString();
}

QByteArray EncodeMessage(const QStringList& paths) {
    QByteArray payload;
    for (const QString& path : paths)
        payload += QFileInfo(path).absoluteFilePath().toUtf8() + '\0';
    if (payload.isEmpty() || payload.size() > qsizetype(kMaxPayload))
        return {};
    char header[kHeaderSize];
    std::copy(kMagic.begin(), kMagic.end(), header);
    qToBigEndian<quint32>(kVersion, header + 4);
    qToBigEndian<quint32>(quint32(payload.size()), header + 8);
    return QByteArray(header, kHeaderSize) + payload;
}

std::optional<QStringList> DecodePaths(const QByteArray& payload) {
    if (!payload.endsWith('\0'))
        return std::nullopt;
    QStringList paths;
    for (const QByteArray& bytes : payload.chopped(1).split('\0')) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString path = decoder(bytes);
        if (decoder.hasError() || !path.startsWith('/'))
            return std::nullopt;
        paths += path;
    }
    return paths;
}

// A lock file that says nobody: empty or garbled, as a full disk or a crash while it was
// written leaves it. Qt only takes over a lock whose owner it can read and finds dead.
bool IsUnreadable(const QLockFile& lock) {
    if (lock.getLockInfo(nullptr, nullptr, nullptr))
        return false;
    QThread::msleep(kLockWriteTimeMs);
    return !lock.getLockInfo(nullptr, nullptr, nullptr);
}

void Drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent), m_strDirectory(RuntimeDirectory()) {
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

QString SingleInstance::lockPath() const {
    return m_strDirectory.isEmpty() ? QString() : m_strDirectory + "/zelvan.lock";
}

QString SingleInstance::socketPath() const {
    return m_strDirectory.isEmpty() ? QString() : m_strDirectory + "/zelvan.socket";
}

bool SingleInstance::Listen() {
    if (m_server.isListening())
        return true;
    if (m_strDirectory.isEmpty())
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath());
    // Held for the whole run: only the death of its owner makes it stale, never its age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // An unreadable lock is taken over like a dead owner's; removeStaleLockFile still
        // refuses one that a live process holds.
        if (!IsUnreadable(*lock) || !lock->removeStaleLockFile() || !lock->tryLock(0))
            return false;
    }
    // listen() would silently take over a live socket, hence the lock first; holding it, a
    // socket file here is one that a dead instance left.
    QLocalServer::removeServer(socketPath());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(socketPath()))
        return false;
    m_pLock = std::move(lock);
    return true;
}

bool SingleInstance::HandOver(const QStringList& paths) const {
    const QByteArray message = EncodeMessage(paths);
    if (m_strDirectory.isEmpty() || message.isEmpty())
        return false;
    QLocalSocket socket;
    QDeadlineTimer connectDeadline(kConnectTimeMs);
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kConnectStepMs))
            break;
        if (connectDeadline.hasExpired())
            return false;
        QThread::msleep(kConnectStepMs);
    }
    socket.write(message);
    QDeadlineTimer receiptDeadline(kReceiptTimeMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(receiptDeadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < kReceipt.size()) {
        if (!socket.waitForReadyRead(int(receiptDeadline.remainingTime())))
            return false;
    }
    return socket.read(kReceipt.size()) == kReceipt;
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        socket->setReadBufferSize(kHeaderSize + kMaxPayload + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // A client that never finishes its message must not hold a connection for ever.
        QTimer::singleShot(kReadTimeMs, socket, [socket] { Drop(socket); });
        Read(socket);
    }
}

void SingleInstance::Read(QLocalSocket* socket) {
    if (socket->bytesAvailable() < kHeaderSize)
        return;
    const QByteArray header = socket->peek(kHeaderSize);
    const quint32 version = qFromBigEndian<quint32>(header.constData() + 4);
    const quint32 size = qFromBigEndian<quint32>(header.constData() + 8);
    if (!header.startsWith(kMagic) || version != kVersion || size > kMaxPayload) {
        Drop(socket);
        return;
    }
    if (socket->bytesAvailable() < kHeaderSize + size)
        return;
    const QByteArray message = socket->readAll();
    std::optional<QStringList> paths;
    if (message.size() == kHeaderSize + size)
        paths = DecodePaths(message.mid(kHeaderSize));
    if (!paths) {
        Drop(socket);
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    socket->write(kReceipt);
    socket->disconnectFromServer();
    // From the event loop, so that whatever the receiver does (a message box, say) runs
    // outside this socket's signal.
    QMetaObject::invokeMethod(
        this, [this, paths = *paths] { emit filesReceived(paths); }, Qt::QueuedConnection);
}
