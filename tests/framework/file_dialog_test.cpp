// The file dialog lists any folder without reading its files: reading some never ends
// (/proc/kmsg as root), and the dialog would hang for good.
#include "file_dialog.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The names of the entries of a folder that were opened since the watch began.
class OpenWatch {
  public:
    explicit OpenWatch(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(m_fd); }

    QStringList Opened() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        ssize_t size;
        while ((size = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if (event->len > 0)  // not the folder itself, which the listing opens
                    names << QFile::decodeName(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

  private:
    int m_fd;
};

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

    // The names the dialog lists in folder, once it has found all three, sorted; on the way
    // it asks for the icon and the type of each, as its view does.
    static QStringList ShownTypes(QFileDialog& dialog, const QString& folder) {
        auto* model = dialog.findChild<QFileSystemModel*>();
        if (!model)
            return {};
        const QModelIndex root = model->index(folder);
        if (!QTest::qWaitFor([&] { return model->rowCount(root) >= 3; }))
            return {};
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row) {
            model->data(model->index(row, 0, root), Qt::DecorationRole);
            model->data(model->index(row, 2, root));
            names << model->data(model->index(row, 0, root)).toString();
        }
        names.sort();
        return names;
    }

  private slots:
    void listsAFolderWithoutReadingItsFiles() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A name that says nothing, so that only its content would tell its type, a fractal
        // file, a FIFO (opening it would wait for a writer) and a folder.
        Write(folder.filePath("notes"), "%PDF-1.4\n");
        Write(folder.filePath("view.fra"), QByteArray(88, '\0'));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QDir(folder.path()).mkdir("sub"));

        OpenWatch watch(folder.path());
        QStringList types;
        QTimer::singleShot(0, this, [&] {
            QFileDialog* dialog = nullptr;
            const bool shown = QTest::qWaitFor([&] {
                dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return dialog != nullptr;
            });
            if (!shown)
                return;
            types = ShownTypes(*dialog, folder.path());
            dialog->reject();
        });
        const QString chosen = AskFileName(nullptr, FileDialogMode::Open, {"Tous les fichiers (*)"},
                                           QString(), folder.filePath("notes"));

        QCOMPARE(chosen, QString());
        QCOMPARE(types, QStringList({"notes", "sub", "view.fra"}));
        QCOMPARE(watch.Opened(), QStringList());
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
