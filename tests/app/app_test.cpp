// The program as a whole: start-up, documents and their history, files, menus, status bar.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QtTest>

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QToolBar>
#include "app_fixture.h"
#include "catalogue.h"
#include "command_event.h"
#include "deep_fra_file.h"
#include "dialog.h"
#include "equation_dlg.h"
#include "fra_file.h"
#include "kernels.h"
#include "recent_file_list.h"
#include "resource_ids.h"
#include "slow_view.h"
#include "string_table.h"

namespace {

// Calls seen before each event that reaches target, while it lives.
class EventWatch : public QObject {
  public:
    // Only the pointer to the target is used, to install the filter. Qt drops a filter object from
    // its target when the filter is destroyed, so a watch going out of scope needs no removal.
    // What the callable refers to must outlive the watch.
    EventWatch(QObject* target, std::function<void()> seen) : m_seen(std::move(seen)) {
        target->installEventFilter(this);
    }
    // Runs before the target handles the event, so the callable sees the state left by the event
    // before it. Returning false lets the event go on to the target; true would swallow it and
    // change the behaviour under test.
    bool eventFilter(QObject*, QEvent*) override {
        m_seen();
        return false;
    }

  private:
    // Called synchronously from within event delivery.
    std::function<void()> m_seen;
};

// Gives the titles as stored, with the ampersands of their mnemonics, so comparisons must spell
// them out: "Fe&nêtre", not "Fenêtre".
QStringList MenuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

// Replaces the whole content of the file. The file is closed when f goes out of scope, so the
// bytes are written out before the caller opens the path. A failed QVERIFY leaves this helper
// only: the test is marked as failed, but its caller carries on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The bytes the program should write for a description, 88 for a plain one. The QByteArray makes
// its own copy, as the encoded buffer ends with this function.
QByteArray FraBytes(FractalParams p) {
    FractalFileBytes b = EncodeFractalFile(p);
    return QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size()));
}

// A valid picture in the format named, encoded in memory. It comes straight from QImage, so it
// carries no description of a fractal.
QByteArray ImageBytes(const char* format) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A file that is no fractal of ours, and what refusing it says; %1 is its path.
struct WrongFile {
    const char* name;
    QByteArray bytes;
    QString message;
};

// Pairs each bad file with the full text of its refusal. Tests rely on the order of the list,
// since one of them drops the files together and compares the messages in sequence.
std::vector<WrongFile> WrongFiles() {
    const QByteArray good = FraBytes(DefaultParams());
    // The first four bytes are the magic and byte 4 holds the version, so changing that one byte
    // leaves a file whose only fault is its version.
    QByteArray version1 = good;
    version1[4] = 1;
    QByteArray noise(200, '\0');
    // A fixed seed gives the same noise at every run, so a failure can be repeated.
    QRandomGenerator random(17);
    for (char& byte : noise)
        byte = char(random.bounded(256));
    // A deep view asking for a precision of 2^31 bits.
    QByteArray deep = good + QByteArray::fromHex("000000800a000000") + QByteArray(10, '1');
    // Byte 4 announces the version that goes with a deep view after the description. In the bytes
    // appended above, 00 00 00 80 reads as 2^31 in little-endian order, and 0a 00 00 00 as 10, as
    // many as the '1' characters that follow.
    deep[4] = 2;
    // A deep view asking for more iterations than any memory holds.
    DeepView greedy = DeepViewFromParams(DefaultParams());
    // The largest 32-bit value, 4294967295, which the expected message quotes beside the limit of
    // 1000000000. The file is otherwise a proper one, made by the program's own encoder.
    greedy.maxIter = 0xFFFFFFFF;
    const std::string greedyBytes = EncodeDeepFractalFile(DefaultParams(), greedy);
    // Shared by the three files whose content is not recognised at all; the others get a message
    // that tells what is wrong with them.
    const QString unexpected = QString::fromUtf8("« %1 » : format de fichier inattendu.");
    return {
        {"image.bmp", ImageBytes("BMP"), unexpected},
        {"bruit.fra", noise, unexpected},
        {"version1.fra", version1, unexpected},
        {"profonde.fra", deep,
         QString::fromUtf8("Le fichier « %1 » est mal formé : la vue profonde qui suit la "
                           "description ne peut pas être lue.")},
        {"gourmande.fra", QByteArray::fromStdString(greedyBytes),
         QString::fromUtf8(
             "%1 : Nombre d'itérations trop grand : 4294967295 (1000000000 au plus).")},
        {"coupe.fra", good.left(60),
         QString::fromUtf8("Le fichier « %1 » est incomplet : 60 octets au lieu de 88.")},
        {"photo.png", ImageBytes("PNG"),
         QString::fromUtf8("L'image PNG « %1 » ne contient pas de description Zelvan : seules "
                           "les images exportées par Zelvan s'ouvrent.")},
    };
}

}  // namespace

// Each test starts the program afresh with its own AppFixture. Unless it is given arguments, that
// start leaves one document, "Fractal1", holding the default view of 300 by 300 points. Slots
// ending in _data fill the table of rows for the test of the same name and start nothing.
class AppTest : public QObject {
    Q_OBJECT
  private slots:

    // Under the C locale too, Qt's own dialogs format in French ("octets", "décembre").
    void qtFormatsInFrench() {
        // Set before the fixture, so that French can only come from the program's own start-up and
        // not from the locale of the machine running the test.
        QLocale::setDefault(QLocale::c());
        AppFixture f;
        QCOMPARE(QLocale().language(), QLocale::French);
        QCOMPARE(QLocale().toString(QDate(2026, 12, 22), QStringLiteral("MMMM")),
                 QString::fromUtf8("décembre"));
        // 88 stays below the first larger unit, so the word for bytes is written out in full.
        QCOMPARE(QLocale().formattedDataSize(88), QStringLiteral("88 octets"));
    }

    // Closing the maximised document leaves the next one maximised, its name in the title.
    void closingADocumentLeavesTheNextMaximised() {
        AppFixture f;
        f.frame()->Execute(ID_FILE_NEW);
        f.frame()->Execute(ID_FILE_NEW);
        // The document of the start-up plus the two new ones.
        QCOMPARE(f.documentCount(), 3);
        f.frame()->Execute(ID_FILE_CLOSE);
        QVERIFY(WaitFor([&] { return f.documentCount() == 2; }));
        // Lets the events left by the closing run, so that the next window has been activated and
        // resized before its state is read.
        QCoreApplication::processEvents();
        QMdiSubWindow* active = f.frame()->mdiArea()->activeSubWindow();
        // Stops the test here on a null pointer, which the next lines would dereference.
        QVERIFY(active);
        QVERIFY(active->isMaximized());
        QVERIFY2(f.frame()->windowTitle().contains(active->windowTitle()),
                 qPrintable(f.frame()->windowTitle()));
    }

    // The main window starts within the screen's free area and comes back as it was left.
    void mainWindowFitsTheScreenAndRemembersItsPlace() {
        {
            // The inner block ends the program before the settings are read back below.
            AppFixture f;
            const QRect free = f.frame()->screen()->availableGeometry();
            // Compares the outer frame, title bar and borders included, as the contents alone
            // could fit while the frame sticks out of the screen.
            QVERIFY2(free.contains(f.frame()->frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                    .arg(f.frame()->width())
                                    .arg(f.frame()->height())
                                    .arg(free.width())
                                    .arg(free.height())));
            // A size chosen by the test, recognisable afterwards; closing the window is what
            // stores it.
            f.frame()->resize(640, 480);
            f.frame()->close();
        }
        QSettings settings("Brannoc", "Zelvan");
        // A bare widget can decode what the main window saved, as both use Qt's own geometry
        // format. This checks the stored value without starting the program a second time.
        QWidget restored;
        QVERIFY(restored.restoreGeometry(settings.value("MainWindow/geometry").toByteArray()));
        QCOMPARE(restored.size(), QSize(640, 480));
    }

    // Descriptions dropped on the main window open, each in a window of its own.
    void droppedFilesOpen() {
        AppFixture f;
        FractalParams p = DefaultParams();
        // The quality is read back from the opened document at the end, to tell that the file's
        // description was loaded.
        p.quality = 1;
        WriteBytes(f.Path("vue.fra"), FraBytes(p));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(f.Path("vue.fra"))});
        // The events are sent by hand, without the window system, so the test must keep the order
        // of a real drag: enter, which the window has to accept, then drop.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.frame(), &drop);
        // No waiting: the file is opened before the drop handler returns.
        QCOMPARE(f.documentCount(), 2);
        QCOMPARE(f.doc()->Params().quality, 1);
    }

    // Of several files dropped at once, each one refused is named in its own message.
    void droppedWrongFilesAreEachNamed() {
        AppFixture f;
        QList<QUrl> urls;
        QStringList expected;
        for (const WrongFile& file : WrongFiles()) {
            WriteBytes(f.Path(file.name), file.bytes);
            urls << QUrl::fromLocalFile(f.Path(file.name));
            // Built in the order of the drop, as the messages are compared as a whole list.
            expected << file.message.arg(f.Path(file.name));
        }
        WriteBytes(f.Path("vue.fra"), FraBytes(DefaultParams()));
        // The good file goes between the second and third bad ones, which shows that a refusal
        // does not stop the files after it from opening.
        urls.insert(2, QUrl::fromLocalFile(f.Path("vue.fra")));
        QMimeData data;
        data.setUrls(urls);
        ModalDriver driver;
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.frame(), &enter);
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(f.frame(), &drop);
        // Equality of the lists checks the number, order and full text of the messages at once,
        // and that the good file caused none.
        QCOMPARE(driver.messages, expected);
        // The window of the start-up and that of the good file; the windows of refused files may
        // take a few events to go, hence the wait.
        QVERIFY(WaitFor([&] { return f.frame()->mdiArea()->subWindowList().size() == 2; }));
        QCOMPARE(f.doc()->GetTitle(), QString("vue.fra"));
    }

    // The title bar names the active document, its window maximised or not.
    void titleNamesTheActiveDocument() {
        AppFixture f;
        QMdiSubWindow* child = f.frame()->mdiArea()->activeSubWindow();
        // The brackets stand for a maximised document window. They must come and go with its
        // state, without a change of document.
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan - [Fractal1]"));
        child->showNormal();
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan - Fractal1"));
        child->showMaximized();
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan - [Fractal1]"));
        f.frame()->Execute(ID_FILE_NEW);
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan - [Fractal2]"));
        // Cascading takes the windows out of the maximised state, so the brackets disappear
        // although the document stays the same.
        f.frame()->Execute(ID_WINDOW_CASCADE);
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan - Fractal2"));
        // Once for each of the two documents; with none left, the title is the program's name
        // alone.
        f.frame()->Execute(ID_FILE_CLOSE);
        f.frame()->Execute(ID_FILE_CLOSE);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        QCOMPARE(f.frame()->windowTitle(), QStringLiteral("Zelvan"));
    }

    void startsWithAComputedDefaultDocument() {
        AppFixture f;
        QVERIFY(f.started);
        QVERIFY(f.app->m_bQuickJuliaVisible);
        QVERIFY(f.app->m_wndQuickJulia->isVisible());
        QCOMPARE(f.documentCount(), 1);
        CZelvanDoc* doc = f.doc();
        QCOMPARE(doc->GetTitle(), QString("Fractal1"));
        QVERIFY(f.frame()->MDIGetActive()->isMaximized());
        QVERIFY(AppFixture::Computed(doc));
        // Waited for separately, because the computation can be over before the message pane has
        // been rewritten.
        QVERIFY(WaitFor([&] { return f.message() == QString::fromUtf8("Prêt"); }));
        // A single view in the history leaves nowhere to go, which is why both the previous and
        // the next command are disabled.
        QCOMPARE(doc->HistorySize(), size_t(1));
        QVERIFY(!f.frame()->QueryCommand(ID_VIEW_PREVIOUS).m_bEnabled);
        QVERIFY(!f.frame()->QueryCommand(ID_VIEW_NEXT).m_bEnabled);
        // Refreshes the panes at once instead of leaving it to the event loop.
        f.frame()->UpdateCommandUI();
        QCOMPARE(f.frame()->pane(ID_INDICATOR_EQUATION)->text(),
                 QString::fromUtf8("z\u00B4 = z \u00B2 + c   Ensemble de Mandelbrot"));
        QVERIFY(f.frame()->windowTitle().contains("Zelvan"));
        QVERIFY(f.frame()->windowTitle().contains("Fractal1"));
    }

    // The status bar's panes stand side by side, each as wide as its space string, the
    // message pane on their left.
    void statusPanesStandSideBySide() {
        AppFixture f;
        // The geometry means something only once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(f.frame()));
        QCoreApplication::processEvents();
        // Holds the right edge of the pane last seen. Each pane must begin beyond it, so the loop
        // checks both the order, equation, point, zoom, and the absence of overlap.
        int left = f.frame()->pane(ID_SEPARATOR)->geometry().right();
        for (int id : {ID_INDICATOR_EQUATION, ID_INDICATOR_POINT, ID_INDICATOR_ZOOM}) {
            const QLabel* pane = f.frame()->pane(id);
            QVERIFY2(pane->x() > left, qPrintable(QString::number(id)));
            // The string table gives these panes a run of spaces, whose width in the pane's own
            // font is the least the pane may have.
            QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(LoadString(id)));
            left = pane->geometry().right();
        }
        // The last edge must lie within the bar, or the zoom pane would be cut off.
        QVERIFY(left < f.frame()->statusBar()->width());
    }

    void progressShowsPercentThenReady() {
        AppFixture f;
        // Lets the first document finish, so that its messages do not mix with those of the large
        // one.
        QVERIFY(AppFixture::Computed(f.doc()));
        FractalParams big = DefaultParams();
        // 1500 by 1500 points, deep and in high quality: enough work for the percentages to be
        // seen before the end.
        big.width = big.height = 1500;
        big.quality = 2;
        DeepZoom(big);
        WriteBytes(f.Path("big.fra"), FraBytes(big));
        QVERIFY(f.app->OpenDocumentFile(f.Path("big.fra")));
        // Opening the window may handle the first computation's notices before the watch
        // below can begin: the one watched is the compute command's.
        QVERIFY(AppFixture::Computed(f.doc(), kDeepZoomWait));
        // The pane is read as each of the document's notices arrives, so that a burst of
        // notices handled at once still shows what each before the last wrote.
        QSet<QString> seen;
        // The set is declared before the watch and so is destroyed after it, as the callable
        // writes to it by reference.
        EventWatch watch(f.doc(), [&] { seen << f.message(); });
        f.frame()->Execute(ID_FRACTAL_COMPUTE);
        QVERIFY(WaitFor(
            [&] {
                // Also reads the pane between events, which catches the text written by the last
                // notice, since no later event would show it.
                seen << f.message();
                // All three are needed: the worker has stopped, the 1500 rows are done, and the
                // pane has returned to its ready text.
                return !f.doc()->IsComputing() && f.doc()->RowsDone() == 1500 &&
                       f.message() == QString::fromUtf8("Prêt");
            },
            kDeepZoomWait));
        bool percent = false;
        for (const QString& text : seen) {
            // Matches a text such as "Calcul en cours (42 %)" and captures the 42. Other messages
            // seen on the way are skipped, not counted as failures.
            QRegularExpression re(QStringLiteral("^Calcul en cours \\((\\d+) %\\)$"));
            auto m = re.match(text);
            if (m.hasMatch()) {
                percent = true;
                // A finished computation must show the ready text, so 100 itself must not appear.
                QVERIFY(m.captured(1).toInt() < 100);
            }
        }
        // At least one percentage must have been seen; if not, the texts collected are printed.
        QVERIFY2(percent, qPrintable(QStringList(seen.values()).join(" | ")));
    }

    void menusFollowTheActiveDocument() {
        AppFixture f;
        QMenuBar* bar = f.frame()->menuBar();
        QCOMPARE(MenuTitles(bar), (QStringList{"&Fichier", "&Edition", "&Affichage", "Fractal",
                                               QString::fromUtf8("Fe&nêtre"), "Ai&de"}));
        f.frame()->Execute(ID_FILE_CLOSE);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        // Brings menus and panes up to date with the closing before they are read.
        f.frame()->UpdateCommandUI();
        QCOMPARE(MenuTitles(bar), (QStringList{"&Fichier", "&Affichage", "Ai&de"}));
        // Without a document its commands have no handler, the panes are blank.
        QVERIFY(!f.frame()->QueryCommand(ID_FRACTAL_COMPUTE).m_bEnabled);
        QCOMPARE(f.frame()->pane(ID_INDICATOR_EQUATION)->text(), QString());
        f.frame()->activateWindow();
        // Shortcuts act in the active window only, so the key must wait until the frame is active.
        QVERIFY(QTest::qWaitForWindowActive(f.frame()));
        QTest::keyClick(f.frame(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(WaitFor([&] { return f.documentCount() == 1; }));
        // Numbering goes on from the closed document: the name "Fractal1" is not given out again.
        QCOMPARE(f.doc()->GetTitle(), QString("Fractal2"));
        QCOMPARE(MenuTitles(bar).size(), 6);
    }

    void saveWritesTheDescriptionAndOpenAddsItToTheHistory() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        QString proposed;
        // Queued before the key is pressed, because the dialog is modal and the test gets control
        // back only after it has closed.
        driver.ThenChooseFile(f.Path("vue.fra"), nullptr, &proposed);
        // The document has no path yet, so a plain save asks for one, proposing the title with the
        // extension added.
        QTest::keyClick(f.frame(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(WaitFor([&] { return QFile::exists(f.Path("vue.fra")); }));
        QCOMPARE(proposed, QString("Fractal1.fra"));
        QFile saved(f.Path("vue.fra"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file must match the encoded description byte for byte.
        QCOMPARE(saved.readAll(), FraBytes(DefaultParams()));
        QCOMPARE(f.doc()->GetTitle(), QString("vue.fra"));
        QCOMPARE(f.app->recentFiles()->files().value(0), f.Path("vue.fra"));
        // The list must be in the settings as well as in memory, so that the next start finds it.
        QCOMPARE(QSettings("Brannoc", "Zelvan").value("Recent File List/File1").toString(),
                 f.Path("vue.fra"));

        // A Julia set of exponent 10 reads back into a new window after the defaults.
        FractalParams julia = DefaultParams();
        julia.exponent = 10;
        julia.isJulia = 1;
        julia.width = 200;
        WriteBytes(f.Path("julia.fra"), FraBytes(julia));
        CZelvanDoc* doc = static_cast<CZelvanDoc*>(f.app->OpenDocumentFile(f.Path("julia.fra")));
        QVERIFY(doc);
        // Opening a file adds its view after the default one: two entries, the second current. A
        // document made from the parameters dialog, tested further down, has one.
        QCOMPARE(doc->HistorySize(), size_t(2));
        QCOMPARE(doc->HistoryIndex(), size_t(1));
        QVERIFY(KernelOf(doc->Params()) == KernelFor(10, true));
        QVERIFY(AppFixture::Computed(doc));
        // Going back reaches the default view, known by its exponent 2 and its width of 300,
        // against 10 and 200 in the file.
        f.frame()->Execute(ID_VIEW_PREVIOUS);
        QCOMPARE(doc->Params().exponent, 2u);
        QCOMPARE(doc->Params().width, 300);
        // Opening an open file again brings its window forward.
        QCOMPARE(f.app->OpenDocumentFile(f.Path("julia.fra")), doc);
        QCOMPARE(f.documentCount(), 2);
    }

    // A file chosen in the open dialog and refused is named in the message.
    void wrongFilesOpenedAreNamed_data() {
        // The column names and types must be those that QFETCH asks for in the test itself.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        for (const WrongFile& file : WrongFiles())
            QTest::newRow(file.name) << QString(file.name) << file.bytes << file.message;
    }
    void wrongFilesOpenedAreNamed() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        AppFixture f;
        WriteBytes(f.Path(name), bytes);
        ModalDriver driver;
        // The answer has to be ready before the command runs, as the command does not return while
        // its dialog is open.
        driver.ThenChooseFile(f.Path(name));
        f.frame()->Execute(ID_FILE_OPEN);
        // Compares the whole list, so a second message would fail the test too.
        QCOMPARE(driver.messages, QStringList(message.arg(f.Path(name))));
        QCOMPARE(f.documentCount(), 1);
    }

    void badFilesAreRefusedAndTheirWindowCloses_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Only a fragment of each message, looked for with contains; the full wording is checked
        // with WrongFiles.
        QTest::addColumn<QString>("message");
        FractalParams p = DefaultParams();
        QByteArray good = FraBytes(p);
        QByteArray version1 = good;
        version1[4] = 1;
        // Replaces the four bytes of the magic and keeps the rest of a good file.
        QTest::newRow("magic") << QByteArray("ZELV") + good.mid(4)
                               << "format de fichier inattendu.";
        QTest::newRow("version") << version1 << "format de fichier inattendu.";
        QTest::newRow("empty") << QByteArray() << "vide";
        QTest::newRow("short") << good.left(60) << "incomplet";
        p.width = 0;
        QTest::newRow("width 0") << FraBytes(p) << "Taille";
        // The description is reset before each new fault, so that a row has only the one it is
        // named after.
        p = DefaultParams();
        // Each side fits in a signed 32-bit integer, whose largest value is 2147483647, but their
        // product, 4 x 10^18 points, does not. The check must hold without overflowing.
        p.width = p.height = 2000000000;
        QTest::newRow("huge") << FraBytes(p) << "grande";
        p = DefaultParams();
        // Outside the three qualities; the toolbar test finds 2 for the highest.
        p.quality = 9;
        QTest::newRow("quality") << FraBytes(p) << QString::fromUtf8("Qualité");
        p = DefaultParams();
        // 7207, what command number 40000 would give when exponents are counted from the number
        // just before ID_EQUATION_DEGREE1: 32794 - 32793 = 1 for degree 1.
        p.exponent = 40000 - 32793;
        QTest::newRow("equation") << FraBytes(p) << QString::fromUtf8("Équation");
    }
    void badFilesAreRefusedAndTheirWindowCloses() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        WriteBytes(f.Path("bad.fra"), bytes);
        ModalDriver driver;
        QVERIFY(!f.app->OpenDocumentFile(f.Path("bad.fra")));
        QCOMPARE(driver.messages.size(), 1);
        QVERIFY2(driver.messages[0].contains(message), qPrintable(driver.messages[0]));
        // A window made for the file must disappear again, leaving the one of the start-up.
        QVERIFY(WaitFor([&] { return f.frame()->mdiArea()->subWindowList().size() == 1; }));
        QCOMPARE(f.documentCount(), 1);
        // A refused file must not be offered among the recent ones.
        QVERIFY(!f.app->recentFiles()->files().contains(f.Path("bad.fra")));
    }

    void exportWritesTheBitmapAndTakesItsName() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        QString title, proposed;
        // The two pointers receive the title of the dialog and the name it proposes, both checked
        // once the file is there.
        driver.ThenChooseFile(f.Path("image.bmp"), &title, &proposed);
        QTest::keyClick(f.frame(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(WaitFor([&] { return QFile::exists(f.Path("image.bmp")); }));
        QCOMPARE(title, QString("Exporter"));
        QCOMPARE(proposed, QString("Fractal1.bmp"));
        QFile bmp(f.Path("image.bmp"));
        QVERIFY(bmp.open(QIODevice::ReadOnly));
        QByteArray bytes = bmp.readAll();
        // A BMP header takes 14 + 40 = 54 bytes. The points follow at four bytes each, 360000 for
        // 300 by 300, and a row of 1200 bytes needs no padding, being a multiple of four.
        QCOMPARE(bytes.size(), 54 + 300 * 300 * 4);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        const DibImage& image = f.doc()->Image();
        // The format stores the lowest row first, while the image counts its rows from the top, so
        // the expected bytes are gathered from row 299 down to 0.
        QByteArray bottomUp;
        for (int y = 299; y >= 0; --y)
            bottomUp.append(reinterpret_cast<const char*>(image.Row(y)), 300 * 4);
        QCOMPARE(bytes.mid(54), bottomUp);
        QCOMPARE(f.doc()->GetTitle(), QString("image.bmp"));
        QCOMPARE(f.app->recentFiles()->files().value(0), f.Path("image.bmp"));

        // Saving now must not write a description over the bitmap: it asks for a name.
        driver.ThenChooseFile(f.Path("image-vue.fra"), nullptr, &proposed);
        f.frame()->Execute(ID_FILE_SAVE);
        QVERIFY(WaitFor([&] { return QFile::exists(f.Path("image-vue.fra")); }));
        QCOMPARE(proposed, QString("image.fra"));
        // The size is that of the bitmap still, so the description went to its own file.
        QCOMPARE(QFileInfo(f.Path("image.bmp")).size(), qint64(54 + 360000));
    }

    void failedSaveKeepsThePathAndLeavesNoFile() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        // The folder does not exist, so the file cannot be created there.
        driver.ThenChooseFile(f.Path("missing/folder/vue.fra"));
        f.frame()->Execute(ID_FILE_SAVE_AS);
        QVERIFY(WaitFor([&] { return driver.messages.size() == 1; }));
        QVERIFY2(driver.messages[0].contains("vue.fra"), qPrintable(driver.messages[0]));
        // Title, path and recent files must be as before: they may change only once a save has
        // succeeded.
        QCOMPARE(f.doc()->GetTitle(), QString("Fractal1"));
        QVERIFY(f.doc()->GetPathName().isEmpty());
        QVERIFY(f.app->recentFiles()->files().isEmpty());
    }

    void commandLineFileOpensInsteadOfANewDocument() {
        // The file must exist before the program starts, so the fixture's own folder cannot hold
        // it. Being declared first, this folder also outlives the fixture.
        QTemporaryDir dir;
        FractalParams p = DefaultParams();
        p.width = 120;
        WriteBytes(dir.filePath("cli.fra"), FraBytes(p));
        AppFixture f({dir.filePath("cli.fra")});
        QVERIFY(f.started);
        // One document only: the file takes the place of the default view instead of joining it.
        QCOMPARE(f.documentCount(), 1);
        QCOMPARE(f.doc()->GetTitle(), QString("cli.fra"));
        QCOMPARE(f.doc()->Params().width, 120);
    }

    void registersTheFileTypeAndUnregistersSilently() {
        QString desktopEntry;
        {
            // An ordinary start registers the file type; the entry is looked for while that
            // program still lives.
            AppFixture f;
            desktopEntry = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) +
                           "/applications/brannoc-zelvan.desktop";
            QVERIFY(QFile::exists(desktopEntry));
        }
        // Both prefixes and the capital letter must be understood, and the switch must win over
        // the file name before it.
        for (const char* sw : {"/u", "-u", "/U"}) {
            ModalDriver driver;
            AppFixture f({"vue.fra", sw});
            // The start stops early: no main window, no preview and no message, with only the
            // registration removed.
            QVERIFY(!f.started);
            QVERIFY(!f.frame());
            QVERIFY(!f.app->m_wndQuickJulia->isVisible());
            QVERIFY(driver.messages.isEmpty());
            const QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
            QVERIFY(!QFile::exists(data + "/applications/brannoc-zelvan.desktop"));
            QVERIFY(!QFile::exists(data + "/mime/packages/brannoc-zelvan.xml"));
        }
    }

    void secondStartHandsItsFileToTheFirst() {
        AppFixture first;
        QVERIFY(AppFixture::Computed(first.doc()));
        WriteBytes(first.Path("handed.fra"), FraBytes(DefaultParams()));
        // A second program of the same user, with a file: it hands the file over and ends.
        QProcess second;
        // Runs the real binary as a separate process, since two starts within this test would
        // share one process.
        second.setProgram(QStringLiteral(ZELVAN_BINARY));
        second.setArguments({first.Path("handed.fra")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The second program must not need a screen.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start();
        // Polls instead of calling waitForFinished, which would block this thread: the first
        // program lives in it and has to handle events to receive the file.
        QVERIFY(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 20000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(WaitFor([&] { return first.documentCount() == 2; }));
        QCOMPARE(first.doc()->GetTitle(), QString("handed.fra"));
    }

    void toolbarDropDownsShowTheQualityAndEquationMenus() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        QStringList shown;
        auto choose = [&](const QString& item) {
            // The menu runs a loop of its own until it is closed, so the choice is made by a timer
            // that fires inside it. The text is captured by value because the timer fires after
            // the lambda has returned.
            QTimer::singleShot(50, [&shown, item] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                // With no menu open nothing is recorded, and the comparison after the command
                // fails.
                if (!popup)
                    return;
                // The titles are collected along with the choice, so one opening checks both the
                // content and the effect.
                for (QAction* a : popup->actions()) {
                    shown << a->text();
                    if (a->text() == item)
                        a->trigger();
                }
                // Ends the menu's loop, which lets the command return.
                popup->close();
            });
        };
        // The whole text must match, tab and key included, as Item writes it.
        choose("&Haute\tCtrl+3");
        f.frame()->Execute(ID_TOOLBAR_QUALITY);
        // The three qualities, then the limit of deep views after a separator.
        QCOMPARE(shown, (QStringList{"&Basse\tCtrl+1", "&Moyenne\tCtrl+2", "&Haute\tCtrl+3", "",
                                     QString::fromUtf8("&Limite d'itérations...")}));
        QCOMPARE(f.doc()->Params().quality, 2);
        // The same list is used again for the second menu.
        shown.clear();
        // The key is in French here, "Maj" for Shift, as KeyText translates it.
        choose("z' = z^&3 + c\tCtrl+Maj+3");
        f.frame()->Execute(ID_TOOLBAR_EQUATION);
        // The custom equation and the eight degrees.
        QCOMPARE(shown.size(), 9);
        QCOMPARE(shown[0], QString::fromUtf8("&Personnalisée...\tCtrl+E"));
        QCOMPARE(f.doc()->Params().exponent, 3u);
        // Without a document the buttons are greyed.
        f.frame()->Execute(ID_FILE_CLOSE);
        QVERIFY(WaitFor([&] { return f.documentCount() == 0; }));
        QVERIFY(!f.frame()->QueryCommand(ID_TOOLBAR_QUALITY).m_bEnabled);
        QVERIFY(!f.frame()->QueryCommand(ID_TOOLBAR_EQUATION).m_bEnabled);
    }

    void newWithParametersAndTheEquationDialog() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        // Cancel creates nothing.
        ModalDriver driver;
        // Cancels the dialog of the next command.
        driver.ThenReject();
        f.frame()->Execute(ID_FILE_NEW_WITH_PARAMS);
        QCOMPARE(f.documentCount(), 1);
        // OK: a new window whose history holds only the dialog's description.
        auto typeDegree = [](const QString& degree, bool julia) {
            // Captures by value, because the function returned runs later, when the parameters of
            // typeDegree are gone.
            return [=](QWidget* w) {
                auto* dialog = static_cast<CDialog*>(w);
                auto* edit = qobject_cast<QLineEdit*>(dialog->GetDlgItem(CEquationDlg::IDC_DEGREE));
                edit->setText(degree);
                qobject_cast<QAbstractButton*>(
                    dialog->GetDlgItem(julia ? CEquationDlg::IDC_JULIA
                                             : CEquationDlg::IDC_MANDELBROT))
                    ->setChecked(true);
                // Queued so that the driver's step returns before the dialog closes, instead of
                // closing it from within the step.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            };
        };
        driver.Then(typeDegree("9", true));
        f.frame()->Execute(ID_FILE_NEW_WITH_PARAMS);
        QVERIFY(WaitFor([&] { return f.documentCount() == 2; }));
        CZelvanDoc* doc = f.doc();
        // The default view must not come first in the history, unlike when a file is opened.
        QCOMPARE(doc->HistorySize(), size_t(1));
        QCOMPARE(doc->Params().exponent, 9u);
        QVERIFY(doc->Params().isJulia);
        QVERIFY(KernelOf(doc->Params()) == KernelFor(9, true));
        QVERIFY(AppFixture::Computed(doc));
        // Exponent 9: no degree item carries the mark, the custom one does.
        f.frame()->UpdateCommandUI();
        // Relies on the eight degree commands having consecutive numbers.
        for (int id = ID_EQUATION_DEGREE1; id <= ID_EQUATION_DEGREE8; ++id) {
            for (QAction* a : f.frame()->actionsFor(id))
                QVERIFY(!a->isChecked());
        }
        for (QAction* a : f.frame()->actionsFor(ID_EQUATION_CUSTOM))
            QVERIFY(a->isChecked());
        // The equation dialog on the document itself adds a view.
        driver.Then(typeDegree("3", false));
        f.frame()->Execute(ID_EQUATION_CUSTOM);
        // The same document gains a second view; no window is added.
        QVERIFY(WaitFor([&] { return doc->HistorySize() == 2; }));
        QCOMPARE(doc->Params().exponent, 3u);
        QVERIFY(!doc->Params().isJulia);
        QVERIFY(AppFixture::Computed(doc));
    }

    void goToPutsThePointerOnThePoint() {
        AppFixture f;
        QVERIFY(AppFixture::Computed(f.doc()));
        ModalDriver driver;
        // Accepts the dialog with the values it opens with.
        driver.Then(
            [](QWidget* w) { QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection); });
        f.frame()->Execute(ID_VIEW_GOTO);
        QVERIFY(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
        // The middle of the 300 by 300 view, read from the real pointer and brought into the
        // view's coordinates.
        QCOMPARE(f.view()->viewport()->mapFromGlobal(QCursor::pos()), QPoint(150, 150));
        QCOMPARE(f.view()->GetDeviceScrollPosition(), QPoint(0, 0));
        // The point is the origin, which belongs to the Mandelbrot set: from c = 0 the sequence
        // stays at 0 and never escapes, so the count is shown as infinite.
        QCOMPARE(f.view()->m_strStatus, QString("r = 0.0000  i = 0.0000  n = (infini)"));
    }

    void postedCommandsAreDroppedWhileDisabled() {
        AppFixture f;
        CZelvanDoc* doc = f.doc();
        QVERIFY(AppFixture::Computed(doc));
        QVERIFY(!doc->HasNext());
        // Posted to the view and then to the frame, as both ways must check the state of the
        // command on arrival. Nothing happens until the events are processed.
        PostCommand(f.view(), ID_VIEW_NEXT);
        PostCommand(f.frame(), ID_VIEW_NEXT);
        QCoreApplication::processEvents();
        QCOMPARE(doc->HistoryIndex(), size_t(0));
        // A compute posted while the worker runs is dropped: the worker is not restarted.
        FractalParams big = doc->Params();
        big.width = big.height = 1200;
        big.quality = 2;
        DeepZoom(big);
        QVERIFY(doc->CommitRecord(big).ok());
        // The compute the view posted starts the worker at once, however busy the GUI is.
        QCoreApplication::sendPostedEvents(doc, 0);
        QVERIFY(doc->IsComputing());
        // Taken before the command is posted: a restarted worker would show up as a lower count of
        // rows.
        const int32_t rows = doc->RowsDone();
        PostCommand(f.view(), ID_FRACTAL_COMPUTE);
        QCoreApplication::processEvents();
        QVERIFY(doc->RowsDone() >= rows);
        // The computation under way must still reach its last row.
        QVERIFY(
            WaitFor([&] { return !doc->IsComputing() && doc->RowsDone() == 1200; }, kDeepZoomWait));
    }

    void quickJuliaCloseBoxHidesThroughTheToggle() {
        AppFixture f;
        CQuickJuliaWnd* preview = f.app->m_wndQuickJulia.get();
        QVERIFY(preview->isVisible());
        // Kept to check that the preview comes back where it was, not at a default place.
        const QPoint place = preview->pos();
        preview->close();
        QVERIFY(!preview->isVisible());
        // Closing must update the flag too, or the menu mark and the next toggle would disagree
        // with the window.
        QVERIFY(!f.app->m_bQuickJuliaVisible);
        f.frame()->UpdateCommandUI();
        for (QAction* a : f.frame()->actionsFor(ID_VIEW_QUICK_JULIA))
            QVERIFY(!a->isChecked());
        f.frame()->Execute(ID_VIEW_QUICK_JULIA);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->pos(), place);
        QCOMPARE(preview->size(), QSize(100, 100));
        QVERIFY(preview->windowFlags() & Qt::WindowStaysOnTopHint);
        // Qt::Tool is made of several bits, some shared with other window types, so the test must
        // compare the whole value; a non-zero result alone would prove little.
        QVERIFY((preview->windowFlags() & Qt::Tool) == Qt::Tool);
    }

    void toolbarHasItsSlotsWithTooltipsAndPrompts() {
        AppFixture f;
        QList<QAction*> actions = f.frame()->toolBar()->actions();
        QCOMPARE(actions.size(), 33);
        int separators = 0;
        // Each separator adds one, as true converts to 1.
        for (QAction* a : actions)
            separators += a->isSeparator();
        QCOMPARE(separators, 9);
        // The tooltip is the part after the newline in the string table, the same for both
        // new-document commands.
        QCOMPARE(actions[0]->toolTip(), QString("Nouveau"));
        QCOMPARE(actions[1]->toolTip(), QString("Nouveau"));
        // Position 7 is the compute button: four file buttons, a separator, the copy button and
        // another separator come before it. The status tip is the part before the newline.
        QCOMPARE(actions[7]->statusTip(), QString("Calcule l'image fractale"));
        QVERIFY(!actions[0]->icon().isNull());
        QVERIFY(!f.frame()->toolBar()->isMovable());
        // Pressed looks follow the update handlers.
        f.frame()->UpdateCommandUI();
        // Position 14 in the slot table, counting the separators; the axes button comes right
        // after it.
        QVERIFY(actions[14]->isChecked());   // quick Julia shown
        QVERIFY(!actions[15]->isChecked());  // no axes
    }
};

// Supplies main, which creates the application object and runs the slots. The include after it is
// needed because a class with Q_OBJECT is declared in a source file, so its generated code must be
// compiled here.
QTEST_MAIN(AppTest)
#include "app_test.moc"
