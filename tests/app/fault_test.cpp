// Faults a user can run into: a full disc, a read-only folder, a file that vanishes, sizes
// memory cannot hold, closing everything while work runs.
#include <sys/mount.h>

#include <QDir>
#include <QMdiArea>
#include <QtTest>
#include <csignal>

#include "app_fixture.h"
#include "fra_file.h"
#include "kernels.h"
#include "recent_file_list.h"
#include "resource_ids.h"
#include "slow_view.h"

namespace {

// A small file system of its own, full or read-only, where the test may mount one.
class SmallDisc {
  public:
    // Mounts over the temporary directory, so Path() then leads into the tmpfs. The mount fails
    // without the privilege for it; m_ok records that, and tests skip on it.
    explicit SmallDisc(const char* options) {
        m_ok = ::mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
    }
    // Unmounts before m_dir is destroyed, since a directory cannot be removed while something is
    // mounted on it.
    ~SmallDisc() {
        if (m_ok)
            ::umount(m_dir.path().toLocal8Bit().constData());
    }
    bool ok() const { return m_ok; }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Call only when ok() is true: the loop ends when a write falls short, and without the mount
    // it would go on filling the machine's own disc. With size=64k there is room for at most
    // sixteen blocks of 4096 bytes.
    void Fill() {
        QFile filler(Path("filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    // Hidden files count too, so a temporary file left under a dotted name is seen. The filler is
    // the test's own and is left out.
    QStringList Entries() const {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll("filler");
        return names;
    }

  private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

}  // namespace

// Each test builds its own AppFixture, so documents and windows do not carry over from one to the
// next.
class FaultTest : public QObject {
    Q_OBJECT
  private slots:

    void fullDiscKeepsTheDocumentAndLeavesNoFile_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("save as") << ID_FILE_SAVE_AS << "vue.fra";
        QTest::newRow("export") << ID_FILE_EXPORT << "image.bmp";
    }
    void fullDiscKeepsTheDocumentAndLeavesNoFile() {
        QFETCH(int, command);
        QFETCH(QString, name);
        // Declared before the fixture and so destroyed after it: the program is gone when the disc
        // is unmounted.
        SmallDisc disc("size=64k");
        if (!disc.ok())
            QSKIP("mounting a small file system needs root");
        disc.Fill();
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        // The answer has to be in place before the command opens its dialog.
        driver.ThenChooseFile(disc.Path(name));
        f.frame()->Execute(command);
        QVERIFY(WaitFor([&] { return driver.messages.size() == 1; }));
        QVERIFY2(driver.messages[0].contains("disque est plein"), qPrintable(driver.messages[0]));
        QVERIFY(disc.Entries().isEmpty());
        // A failed write must not pass for a save: title, path, recent files and history all stay
        // as they were before the command.
        QCOMPARE(f.doc()->GetTitle(), QString("Fractal1"));
        QVERIFY(f.doc()->GetPathName().isEmpty());
        QVERIFY(f.app->recentFiles()->files().isEmpty());
        QCOMPARE(f.doc()->HistorySize(), size_t(1));
    }

    void readOnlyFolderIsReported() {
        // A read-only mount refuses writes even to root, which mounting needs; permission bits on
        // a folder would not stop root.
        SmallDisc disc("size=64k,ro");
        if (!disc.ok())
            QSKIP("mounting a small file system needs root");
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        driver.ThenChooseFile(disc.Path("vue.fra"));
        f.frame()->Execute(ID_FILE_SAVE_AS);
        QVERIFY(WaitFor([&] { return driver.messages.size() == 1; }));
        QVERIFY2(driver.messages[0].contains("lecture seule"), qPrintable(driver.messages[0]));
        QVERIFY(f.doc()->GetPathName().isEmpty());
    }

    void fileThatVanishesBeforeTheReadIsReported() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        const QString path = f.Path("gone.fra");
        // The content is a valid encoded file, so its absence is the only reason for the opening
        // to fail.
        FractalFileBytes bytes = EncodeFractalFile(DefaultParams());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        file.close();
        // Known from the recent-file list, then gone when the user picks it there.
        f.app->AddToRecentFileList(path);
        QFile::remove(path);
        ModalDriver driver;
        f.frame()->Execute(ID_FILE_MRU_FILE1);
        QVERIFY(WaitFor([&] { return !driver.messages.isEmpty(); }));
        QVERIFY2(driver.messages[0].contains("gone.fra"), qPrintable(driver.messages[0]));
        // Only the first document's window remains; the failed opening leaves no empty one behind.
        QVERIFY(WaitFor([&] { return f.frame()->mdiArea()->subWindowList().size() == 1; }));
        // The entry that could not be opened is dropped from the list.
        QVERIFY(f.app->recentFiles()->files().isEmpty());
    }

    void imagesMemoryCannotHoldAreRefusedAndTheDocumentKept() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        const FractalParams before = doc->Params();
        // The size handle cannot make one: it stops at the display dialog's largest side.
        QVERIFY(doc->ResizeImage(200000).ok());
        // The request for 200000 succeeds but is cut to 2000 a side, and adds no history entry.
        QCOMPARE(doc->Params().width, 2000);
        QCOMPARE(doc->Params().height, 2000);
        QCOMPARE(doc->HistorySize(), size_t(1));
        QVERIFY(doc->ResizeImage(300).ok());
        // Going to 300 gives back exactly the starting parameters, so the resize changed nothing
        // but the size.
        QVERIFY(doc->Params() == before);
        // A description (from a file, say) that asks for one is refused.
        FractalParams huge = before;
        // 100000 by 100000 is ten thousand million pixels, more than a 32-bit count can hold.
        huge.width = huge.height = 100000;
        QCOMPARE(doc->CommitRecord(huge).kind, Problem::Kind::InvalidParams);
        QVERIFY(doc->Params() == before);
        QCOMPARE(doc->HistorySize(), size_t(1));
        // The refusal leaves the document ready to compute again.
        QVERIFY(f.frame()->QueryCommand(ID_FRACTAL_COMPUTE).m_bEnabled);
    }

    // SIGTERM (or SIGINT) closes the program as its close box does.
    void terminationSignalClosesTheProgram() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QVERIFY(f.frame()->isVisible());
        ::raise(SIGTERM);
        // The window closes through the event loop, not within raise(), hence the wait.
        QVERIFY(WaitFor([&] { return !f.frame()->isVisible(); }));
        QCOMPARE(f.documentCount(), 0);
    }

    void closingWhileComputingEndsCleanlyWithoutAsking() {
        // Declared outside the block so that it outlives the fixture and also records a message
        // shown during its destruction.
        ModalDriver driver;
        {
            AppFixture f;
            FractalParams big = DefaultParams();
            // Sixteen million pixels in a deep zoom keep the worker busy long enough for the
            // checks below to find it running.
            big.width = big.height = 4000;
            big.quality = 2;
            DeepZoom(big);
            QVERIFY(f.doc()->CommitRecord(big).ok());
            QVERIFY(WaitFor([&] { return f.doc()->IsComputing(); }));
            f.frame()->Execute(ID_FILE_NEW);
            f.frame()->Execute(ID_FILE_CLOSE);  // closes the new one
            QVERIFY(WaitFor([&] { return f.documentCount() == 1; }));
            // With the new document closed, doc() is the large one again, and its computation was
            // not disturbed.
            QVERIFY(f.doc()->IsComputing());
            f.frame()->close();  // with the worker still running
            // Checked without waiting: the documents must be gone by the time close() returns.
            QCOMPARE(f.documentCount(), 0);
        }
        QVERIFY(driver.messages.isEmpty());
    }
};

QTEST_MAIN(FaultTest)
#include "fault_test.moc"
