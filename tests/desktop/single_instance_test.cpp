/*
 * Checks that a later start of the program hands its file paths to the instance already running,
 * and that lock and socket survive crashes, bad clients and badly protected folders. The
 * executable plays three roles chosen in main: with --hold it listens, with --send it hands paths
 * over, and otherwise it runs the tests, which start the other two roles as child processes. init
 * points XDG_RUNTIME_DIR at a fresh folder before a test makes a SingleInstance, and the children
 * inherit that setting, so both sides meet there. Bytes a real sender would not produce are
 * written straight to the socket by a plain QLocalSocket.
 */
#include "single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <cstdio>

namespace {

// The test program doubles as the other instance:
//   --hold DELAY   waits DELAY ms, listens, and prints each path it receives on a line;
//   --send PATHS   hands PATHS over and exits with 0 when the running instance took them.
int Hold(int delayMs) {
    // Output to a pipe is buffered in blocks, so without the flush the parent's WaitForLine would
    // run into its timeout.
    std::puts("started");
    std::fflush(stdout);
    // The pause comes between "started" and Listen, so the parent knows of a process that runs but
    // cannot be reached yet.
    QThread::msleep(delayMs);
    SingleInstance instance;
    if (!instance.Listen())
        return 1;
    QObject::connect(&instance, &SingleInstance::filesReceived, [](const QStringList& paths) {
        for (const QString& path : paths)
            std::puts(path.toUtf8().constData());
        std::fflush(stdout);
    });
    // Printed after Listen succeeded, so a parent that has read this line can connect at once.
    std::puts("listening");
    std::fflush(stdout);
    // Nothing here quits the loop: the test that started the process has to kill it.
    return QCoreApplication::exec();
}

// The process belongs to parent. If a check fails and the test returns early, destroying the
// parent destroys the QProcess, which kills a child still running.
QProcess* StartOther(QObject* parent, const QStringList& arguments) {
    auto* process = new QProcess(parent);
    // Errors go to the test's own error output, which keeps them out of the lines that WaitForLine
    // compares.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QCoreApplication::applicationFilePath(), arguments);
    return process;
}

// Waits for a line of the other instance's output.
bool WaitForLine(QProcess* process, const QByteArray& line) {
    // A line can arrive in pieces. The 5000 ms limit holds for each wait, not for the whole line,
    // and the wait also fails when the process ends.
    while (!process->canReadLine()) {
        if (!process->waitForReadyRead(5000))
            return false;
    }
    // Takes the next line, whatever it is, so a test has to ask for the lines in the order Hold
    // prints them.
    return process->readLine() == line + "\n";
}

// Lays out a message as the magic, the version and the payload size, both numbers as four
// big-endian bytes, then the payload. With the magic ZLVN, version 1 and the 7 bytes of "/a.fra"
// and its zero, the header is 4 + 4 + 4 = 12 bytes and the message 19.
QByteArray Message(const QByteArray& magic, quint32 version, const QByteArray& payload) {
    char numbers[8];
    qToBigEndian<quint32>(version, numbers);
    qToBigEndian<quint32>(quint32(payload.size()), numbers + 4);
    return magic + QByteArray(numbers, 8) + payload;
}

QByteArray Message(const QByteArray& payload) {
    return Message("ZLVN", 1, payload);
}

mode_t Mode(const QString& path) {
    // lstat does not follow a link, so the mode is that of the path itself and not of a target.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

}  // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init before and cleanup after each test function, and again for each of its
    // data rows.
    void init();
    void cleanup();

    void laterStartHandsOverItsPaths();
    void handOverWaitsForAnInstanceAboutToListen();
    void killedInstanceIsTakenOver();
    void unreadableLockIsTakenOver_data();
    void unreadableLockIsTakenOver();
    void malformedMessagesAreIgnored_data();
    void malformedMessagesAreIgnored();
    void silentClientBlocksNothing();
    void socketIsForTheUserOnly();
    void fallbackFolderIsCreatedPrivate();
    void foreignFallbackFolderIsRefused_data();
    void foreignFallbackFolderIsRefused();

  private:
    // Sends a well-formed message as any client would and checks that it arrives.
    void CheckStillServing(SingleInstance& instance);

    // Replaced for every test and row, so no lock or socket is left for the next one; destroying
    // it deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_runtime;
};

void SingleInstanceTest::init() {
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(m_runtime->isValid());
    QCOMPARE(Mode(m_runtime->path()) & 0777, mode_t(0700));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
}

void SingleInstanceTest::cleanup() {
    qunsetenv("XDG_RUNTIME_DIR");
    qunsetenv("TMPDIR");
    m_runtime.reset();
}

// A failed check returns from this helper and not from the calling test, though that test still
// counts as failed.
void SingleInstanceTest::CheckStillServing(SingleInstance& instance) {
    QSignalSpy received(&instance, &SingleInstance::filesReceived);
    QLocalSocket client;
    QByteArray reply;
    // The receipt may come in several pieces, so they are collected.
    connect(&client, &QLocalSocket::readyRead, [&] { reply += client.readAll(); });
    client.connectToServer(instance.socketPath());
    QVERIFY(client.waitForConnected(1000));
    client.write(Message(QByteArrayLiteral("/still/serving.fra\0")));
    // The client and the instance share this thread: waiting has to run the event loop, or neither
    // would get its turn.
    QVERIFY(received.wait(3000));
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0][0].toStringList(), QStringList{"/still/serving.fra"});
    QTRY_COMPARE(reply, QByteArray("ok"));
}

void SingleInstanceTest::laterStartHandsOverItsPaths() {
    SingleInstance first;
    QVERIFY(first.Listen());
    SingleInstance second;
    QVERIFY(!second.Listen());

    QSignalSpy received(&first, &SingleInstance::filesReceived);
    QTemporaryDir work;
    // The temporary folder may lie behind a link, while the child sees its working directory with
    // links resolved; the canonical path makes both spellings equal.
    const QString workPath = QDir(work.path()).canonicalPath();
    QProcess later;
    // The child works in another folder than this process, so the relative paths come out right
    // only if the sender resolves them.
    later.setWorkingDirectory(workPath);
    later.start(QCoreApplication::applicationFilePath(),
                {"--send", "b c.fra", "/abs/été.fra", "sub/../d.fra"});
    QVERIFY(received.wait(5000));
    // None of these files exists: "sub/../d.fra" becomes workPath + "/d.fra" although there is no
    // folder sub.
    QCOMPARE(received[0][0].toStringList(),
             QStringList({workPath + "/b c.fra", "/abs/été.fra", workPath + "/d.fra"}));
    QVERIFY(later.waitForFinished(5000));
    QCOMPARE(later.exitCode(), 0);
}

void SingleInstanceTest::handOverWaitsForAnInstanceAboutToListen() {
    QProcess* other = StartOther(this, {"--hold", "300"});
    QVERIFY(WaitForLine(other, "started"));
    SingleInstance mine;
    // Called during the other process's 300 ms pause, so a single attempt to connect would find
    // nobody; HandOver has to keep trying.
    QVERIFY(mine.HandOver({"/late/a.fra"}));
    QVERIFY(WaitForLine(other, "listening"));
    QVERIFY(WaitForLine(other, "/late/a.fra"));
    other->kill();
    other->waitForFinished();
}

void SingleInstanceTest::killedInstanceIsTakenOver() {
    QProcess* other = StartOther(this, {"--hold", "0"});
    // This line has to be read even though the test has no use for it, as "listening" comes after
    // it.
    QVERIFY(WaitForLine(other, "started"));
    QVERIFY(WaitForLine(other, "listening"));
    SingleInstance mine;
    QVERIFY(!mine.Listen());
    QVERIFY(mine.HandOver({"/to/other.fra"}));
    QVERIFY(WaitForLine(other, "/to/other.fra"));

    other->kill();  // SIGKILL: the lock and the socket stay behind
    QVERIFY(other->waitForFinished());
    QVERIFY(QFile::exists(mine.lockPath()));
    QVERIFY(S_ISSOCK(Mode(mine.socketPath())));
    // Nobody answers there: a later start would run on its own.
    QVERIFY(!mine.HandOver({"/to/nobody.fra"}));

    // The same object whose Listen failed above now succeeds, with the dead process's files still
    // in place.
    QVERIFY(mine.Listen());
    QSignalSpy received(&mine, &SingleInstance::filesReceived);
    // The sender is a process of its own, because this thread must be free to run the event loop
    // that serves it.
    QProcess* later = StartOther(this, {"--send", "/to/mine.fra"});
    QVERIFY(received.wait(5000));
    QCOMPARE(received[0][0].toStringList(), QStringList{"/to/mine.fra"});
    QVERIFY(later->waitForFinished(5000));
    QCOMPARE(later->exitCode(), 0);
}

void SingleInstanceTest::unreadableLockIsTakenOver_data() {
    QTest::addColumn<QByteArray>("contents");
    // What a full disk or a crash in the middle of writing can leave.
    QTest::newRow("empty") << QByteArray();
    // The length is given because the zero byte would otherwise end the contents after two bytes.
    QTest::newRow("binary") << QByteArray("\x01\xfe\0\x7f", 4);
    QTest::newRow("blank lines") << QByteArray("\n\n\n");
    QTest::newRow("no pid") << QByteArray("pid\nhost\nzelvan\n");
}

void SingleInstanceTest::unreadableLockIsTakenOver() {
    QFETCH(QByteArray, contents);

    SingleInstance mine;
    // The lock's path is known before Listen, so the test can put a file there first.
    QFile lock(mine.lockPath());
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write(contents);
    lock.close();

    QVERIFY(mine.Listen());
    CheckStillServing(mine);
    // The lock is ours now, and whole: a later start stays second.
    SingleInstance later;
    QVERIFY(!later.Listen());
}

// clientCloses tells who ends the connection. Where the bytes received already show the fault, the
// instance must hang up itself; where the message is just incomplete, more could still follow, so
// the client closes.
void SingleInstanceTest::malformedMessagesAreIgnored_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("clientCloses");

    const QByteArray path = QByteArrayLiteral("/a.fra\0");
    QTest::newRow("wrong magic") << Message("ZLVX", 1, path) << false;
    QTest::newRow("wrong version") << Message("ZLVN", 2, path) << false;
    // Announces 4294967295 bytes and sends six: the refusal has to come from the header, without
    // waiting for the rest.
    QTest::newRow("size beyond the limit")
        << QByteArrayLiteral("ZLVN\0\0\0\1\xff\xff\xff\xff/a.fra") << false;
    QTest::newRow("no paths") << Message("") << false;
    QTest::newRow("empty path") << Message(QByteArrayLiteral("\0")) << false;
    QTest::newRow("relative path") << Message(QByteArrayLiteral("a.fra\0")) << false;
    QTest::newRow("no final zero") << Message("/a.fra") << false;
    QTest::newRow("not UTF-8") << Message(QByteArrayLiteral("/a\xff.fra\0")) << false;
    // The announced 7 bytes are in order, yet the four extra ones must keep even the good path
    // from being delivered.
    QTest::newRow("bytes after the message") << Message(path) + "junk" << false;
    QTest::newRow("short header") << QByteArrayLiteral("ZLVN\0\0") << true;
    // 19 bytes less 3 leave a whole header and four of the seven bytes it announces.
    QTest::newRow("truncated paths") << Message(path).chopped(3) << true;
}

void SingleInstanceTest::malformedMessagesAreIgnored() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clientCloses);

    SingleInstance instance;
    QVERIFY(instance.Listen());
    QSignalSpy received(&instance, &SingleInstance::filesReceived);
    {
        QLocalSocket client;
        QByteArray reply;
        connect(&client, &QLocalSocket::readyRead, [&] { reply += client.readAll(); });
        client.connectToServer(instance.socketPath());
        QVERIFY(client.waitForConnected(1000));
        client.write(bytes);
        // The bytes must have left before the client disconnects, or the instance might see an
        // empty connection.
        QVERIFY(client.waitForBytesWritten(1000));
        if (clientCloses) {
            client.disconnectFromServer();
        } else {
            // The running instance hangs up without a receipt.
            QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 1000);
            QCOMPARE(reply, QByteArray());
        }
    }
    // Leaves the event loop time to deliver a late signal; without it the count of zero would
    // prove little.
    QTest::qWait(50);
    QCOMPARE(received.size(), 0);
    CheckStillServing(instance);
}

void SingleInstanceTest::silentClientBlocksNothing() {
    SingleInstance instance;
    QVERIFY(instance.Listen());
    QLocalSocket silent;
    silent.connectToServer(instance.socketPath());
    QVERIFY(silent.waitForConnected(1000));
    QTest::qWait(100);

    CheckStillServing(instance);
    // Still connected here, so the other client was served beside this one and not because this
    // one had been dropped.
    QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
    // Dropped after a while, so that connections cannot pile up.
    QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QLocalSocket::UnconnectedState, 5000);
}

void SingleInstanceTest::socketIsForTheUserOnly() {
    SingleInstance instance;
    QVERIFY(instance.Listen());
    QCOMPARE(QFileInfo(instance.socketPath()).absolutePath(), m_runtime->path());
    const mode_t socket = Mode(instance.socketPath());
    QVERIFY(S_ISSOCK(socket));
    QCOMPARE(socket & 077, mode_t(0));
    QCOMPARE(Mode(m_runtime->path()) & 077, mode_t(0));
    QVERIFY(QFile::exists(instance.lockPath()));
}

void SingleInstanceTest::fallbackFolderIsCreatedPrivate() {
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_runtime->path()));
    const QString folder = m_runtime->path() + "/zelvan-" + QString::number(::geteuid());
    const mode_t mask = ::umask(0);  // a permissive umask must not leak into the folder
    // The umask belongs to the whole process, so it is put back right after the construction,
    // before a failing check could leave the test.
    SingleInstance first;
    ::umask(mask);
    QVERIFY(first.Listen());
    QCOMPARE(Mode(folder) & 0777, mode_t(0700));
    QCOMPARE(QFileInfo(first.socketPath()).absolutePath(), folder);

    SingleInstance second;
    QVERIFY(!second.Listen());
    CheckStillServing(first);
}

void SingleInstanceTest::foreignFallbackFolderIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("open to others") << "open";
    QTest::newRow("a link") << "link";
    QTest::newRow("someone else's") << "owner";
}

void SingleInstanceTest::foreignFallbackFolderIsRefused() {
    QFETCH(QString, kind);

    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(m_runtime->path()));
    const QByteArray folder =
        QFile::encodeName(m_runtime->path() + "/zelvan-" + QString::number(::geteuid()));
    if (kind == "open") {
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        // mkdir's mode is cut down by the umask, chmod's is not, so the folder is surely open to
        // others.
        QCOMPARE(::chmod(folder.constData(), 0755), 0);
    } else if (kind == "link") {
        // The target is a private folder of the same user, which leaves the link itself as the one
        // reason to refuse.
        const QByteArray target = QFile::encodeName(m_runtime->path() + "/elsewhere");
        QCOMPARE(::mkdir(target.constData(), 0700), 0);
        QCOMPARE(::symlink(target.constData(), folder.constData()), 0);
    } else {
        if (::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QCOMPARE(::chown(folder.constData(), 65534, 65534), 0);
    }

    SingleInstance instance;
    // An empty lock path is how a refused folder shows; Listen and HandOver must then fail as
    // well.
    QVERIFY(instance.lockPath().isEmpty());
    QVERIFY(!instance.Listen());
    QVERIFY(!instance.HandOver({"/a.fra"}));
    // In the row with the link, this lists the folder the link leads to.
    QCOMPARE(QDir(QFile::decodeName(folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // value returns an empty string when the argument is missing, so a plain run falls through to
    // the tests, and other arguments reach Qt Test.
    if (arguments.value(1) == "--hold")
        return Hold(arguments.value(2).toInt());
    if (arguments.value(1) == "--send")
        return SingleInstance().HandOver(arguments.mid(2)) ? 0 : 1;
    SingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
