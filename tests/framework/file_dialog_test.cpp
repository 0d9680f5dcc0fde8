// The file dialog lists any folder without reading its files: reading some never ends
// (/proc/kmsg as root), and the dialog would hang for good. It names, sizes and dates them
// in the program's locale whatever the process's (the test runs under several).
#include "file_dialog.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void SetModified(const QString& path, const QDateTime& when) {
    const timespec times[2] = {{when.toSecsSinceEpoch(), 0}, {when.toSecsSinceEpoch(), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Runs look on the dialog that asking for a file to open shows, starting at start, then
// cancels it.
void WhileAsking(const QString& start, const std::function<void(QFileDialog&)>& look) {
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dialog != nullptr;
        });
        if (!shown)
            return;
        look(*dialog);
        looked = true;
        dialog->reject();
    });
    const QString chosen =
        AskFileName(nullptr, FileDialogMode::Open, {"Tous les fichiers (*)"}, QString(), start);
    QCOMPARE(chosen, QString());
    QVERIFY(looked);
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

    // The texts of every column of the detailed list, row by row sorted by name, once it
    // shows count entries with their types.
    static QList<QStringList> ShownRows(QFileDialog& dialog, int count) {
        auto* view = dialog.findChild<QTreeView*>();
        if (!view)
            return {};
        const QAbstractItemModel* model = view->model();
        auto text = [&](int row, int column) {
            return model->index(row, column, view->rootIndex()).data().toString();
        };
        const bool listed = QTest::qWaitFor([&] {
            if (model->rowCount(view->rootIndex()) != count)
                return false;
            for (int row = 0; row < count; ++row) {
                if (text(row, 2).isEmpty())
                    return false;
            }
            return true;
        });
        if (!listed)
            return {};
        QList<QStringList> rows;
        for (int row = 0; row < count; ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(view->rootIndex()); ++column)
                cells << text(row, column);
            rows << cells;
        }
        std::sort(rows.begin(), rows.end(),
                  [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
        return rows;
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
        WhileAsking(folder.filePath("notes"),
                    [&](QFileDialog& dialog) { types = ShownTypes(dialog, folder.path()); });

        QCOMPARE(types, QStringList({"notes", "sub", "view.fra"}));
        QCOMPARE(watch.Opened(), QStringList());
    }

    // Qt's model writes sizes and dates in the process's locale, and its French has no word
    // for a folder's type: under C the list would read "88 bytes", "2 Jan", "Folder".
    void listsSizesDatesAndTypesInFrench() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Write(folder.filePath("notes.txt"), QByteArray(88, 'a'));
        Write(folder.filePath("image.bmp"), QByteArray(351 * 1024, '\0'));
        QVERIFY(QDir(folder.path()).mkdir("sub"));
        const QDateTime when(QDate(2027, 1, 2), QTime(3, 40));
        for (const char* name : {"notes.txt", "image.bmp", "sub"})
            SetModified(folder.filePath(name), when);

        QList<QStringList> rows;
        WhileAsking(folder.filePath("notes.txt"),
                    [&](QFileDialog& dialog) { rows = ShownRows(dialog, 3); });

        const QString date = QStringLiteral("02/01/2027 03:40");
        QCOMPARE(rows, (QList<QStringList>{
                           {"image.bmp", "351,00 Kio", "image Windows BMP", date},
                           {"notes.txt", "88 octets", "document texte brut", date},
                           {"sub", "", "Dossier", date},
                       }));
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program's own locale, as it sets it at start-up.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    FileDialogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "file_dialog_test.moc"
