// The main frame built from what a program hands it, and the route of a command from the
// view to the application.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "command_event.h"
#include "doc_template.h"
#include "document.h"
#include "framework_ids.h"
#include "mdi_frame.h"
#include "scroll_view.h"
#include "status_pane.h"
#include "win_app.h"

namespace {

constexpr int kTitle = 1;
constexpr int kPane = 2;
constexpr int kTry = 10;

// Strings the fixture's application serves to the framework. An id without a case gives an empty
// string, which the tests rely on: the idle prompt then has to come from the framework, and the
// template made with kTry + 1 has no text of its own.
QString TestStrings(int id) {
    switch (id) {
        case AFX_IDS_APP_TITLE:
            return "Essai";
        case kTitle:
            return "Fenêtre d'essai";
        case kPane:
            return "          ";
        case kTry:
            // The part before the line break is expected back as the menu item's status tip, the
            // part after it as its tooltip.
            return "Lance l'essai\nEssayer";
        default:
            return {};
    }
}

// Who ran a command, in order.
QStringList g_ran;

// Any object on the route, with handlers added by the test.
template <typename Base>
class Target : public Base {
  public:
    using Base::Base;

    // The name is captured by value, so the handler stays valid after the caller's string is gone.
    // Each run appends one entry, so a command run twice shows as two.
    void Handle(const QString& name, int id) {
        this->OnCommand(id, [name] { g_ran << name; });
    }
    // Keeps the pointer, not the value: a test can change the decision after adding the handler.
    // What it points to must therefore outlive this object's last update.
    void Decide(int id, const bool* enabled) {
        this->OnUpdateCommandUI(id, [enabled](CCmdUI& ui) { ui.Enable(*enabled); });
    }
};

class TestDocument : public Target<CDocument> {
  public:
    FileResult Load(CArchive&) override { return {}; }
    FileResult Save(CArchive&) override { return {}; }
};

class TestView : public Target<CScrollView> {
  protected:
    void OnDraw(QPainter&) override {}
};

class TestApp : public Target<CWinApp> {
  public:
    TestApp() : Target<CWinApp>(&TestStrings) {}
    bool InitInstance() override { return true; }
};

class TestFrame : public Target<CMDIFrameWnd> {
  protected:
    // The separator becomes the message pane, which the tests fetch with pane(ID_SEPARATOR); kPane
    // is fetched by its own id.
    bool OnCreate() override { return SetIndicators({ID_SEPARATOR, kPane}); }
};

// Polls with the event loop running, up to 200 waits of 5 ms, so about a second at least before
// giving up. Text already in place returns at once, and the last comparison counts a change made
// during the final wait.
bool WaitForTextIn(CMDIFrameWnd* frame, const QString& text) {
    for (int i = 0; i < 200 && frame->GetMessageText() != text; ++i)
        QTest::qWait(5);
    return frame->GetMessageText() == text;
}

}  // namespace

class MdiFrameTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this before each test function and each data row, so every row starts with a
    // new application, frame and document window.
    void init() {
        // Set before the application object exists, so that a configuration directory looked up
        // through this variable is the temporary one and not the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        g_ran.clear();
        m_app = std::make_unique<TestApp>();
        m_app->LoadStdProfileSettings(4);
        m_frame = new TestFrame;
        // Empty entries become separators, as frameIsBuiltFromWhatTheProgramHandsIt checks. This
        // menu shows while no document window is open; the document menu below replaces it as soon
        // as there is one.
        const std::vector<MenuItem> menu = {
            {"&Fichier",
             0,
             {{"&Essai\tCtrl+T", kTry, {}},
              {},
              {"Derniers fichiers", ID_FILE_MRU_FILE1, {}},
              {},
              {"&Quitter", ID_APP_EXIT, {}}}},
        };
        const std::vector<MenuItem> documentMenu = {
            {"&Document", 0, {{"&Essai", kTry, {}}}},
            {"Fe&nêtres", 0, {{"&Cascade", ID_WINDOW_CASCADE, {}}}},
        };
        // The shortcut table is what binds the key to kTry; the "Ctrl+T" after the tab in the menu
        // text stays part of the item's text.
        QVERIFY(m_frame->LoadFrame(kTitle, menu, {{"Ctrl+T", kTry}}));
        m_frame->SetDocumentMenu(kTitle + 1, documentMenu);
        m_app->m_pMainWnd = m_frame;
        m_frame->show();

        m_document = new TestDocument;
        m_view = new TestView;
        // The view gets its document before it goes into the child window, and the window joins
        // the MDI area before its initial update. The tests that open more windows by hand keep
        // this order.
        m_view->AttachDocument(m_document);
        m_child = new Target<CMDIChildWnd>;
        m_child->SetView(m_view);
        m_frame->mdiArea()->addSubWindow(m_child);
        m_child->InitialUpdateFrame(true);
        // Qt delivers shortcuts to the active window, so accelerator() depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
    }

    bool WaitForText(const QString& text) { return WaitForTextIn(m_frame, text); }

    void cleanup() {
        // Windows and documents that a test opened and did not close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A window the test closed has left a null pointer here, and deleting null does nothing,
        // so none is deleted twice. Windows go before documents because their views are attached
        // to them.
        for (const QPointer<QMdiSubWindow>& window : m_moreWindows)
            delete window.data();
        for (const QPointer<CDocument>& document : m_moreDocuments)
            delete document.data();
        m_moreWindows.clear();
        m_moreDocuments.clear();
        // These go in the order window, frame, document, application, so the view is gone before
        // its document. After a test that closed the fixture's own window, m_child and m_document
        // are null and their deletes do nothing.
        delete m_child;  // with its view
        delete m_frame;
        delete m_document;
        m_app.reset();
    }

    void frameIsBuiltFromWhatTheProgramHandsIt() {
        QCOMPARE(m_frame->windowTitle(), QString::fromUtf8("Fenêtre d'essai"));
        QStringList bar;
        for (QAction* action : m_frame->menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, QStringList({"&Document", QString::fromUtf8("Fe&nêtres")}));
        // removeSubWindow takes the window out of the area without deleting it, so cleanup still
        // has it to delete. The direct update that follows spares the test waiting for an idle
        // one.
        m_frame->mdiArea()->removeSubWindow(m_child);
        m_frame->UpdateCommandUI();
        bar.clear();
        QStringList file;
        for (QAction* action : m_frame->menuBar()->actions()) {
            bar << action->text();
            for (QAction* item : action->menu()->actions()) {
                if (item->isVisible())
                    file << (item->isSeparator() ? "-" : item->text());
            }
        }
        QCOMPARE(bar, QStringList{"&Fichier"});
        QCOMPARE(file, QStringList({"&Essai\tCtrl+T", "-", "Derniers fichiers", "-", "&Quitter"}));
        QAction* tryItem = m_frame->actionsFor(kTry).front();
        QCOMPARE(tryItem->statusTip(), QString("Lance l'essai"));
        QCOMPARE(tryItem->toolTip(), QString("Essayer"));
    }

    // Prompts go to the message pane, in its place, for greyed items too; closing the menu
    // brings back the idle prompt.
    void promptsOfMenuItemsGreyedOrNot_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("greyed") << false;
    }
    void promptsOfMenuItemsGreyedOrNot() {
        QFETCH(bool, enabled);
        m_enabled = enabled;
        // The handler alone would leave the item enabled; the update handler added next makes the
        // two rows differ.
        m_document->Handle("document", kTry);
        m_document->Decide(kTry, &m_enabled);
        QAction* document = m_frame->menuBar()->actions().front();
        QMenu* menu = document->menu();
        m_frame->menuBar()->setActiveAction(document);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QAction* item = menu->actions().front();
        QVERIFY(item->isEnabled() == enabled);
        const QPoint at = menu->actionGeometry(item).center();
        // The two positions are one pixel apart, so at least one call really moves the pointer,
        // wherever it was before.
        QTest::mouseMove(menu, at - QPoint(1, 0));
        QTest::mouseMove(menu, at);
        QVERIFY(WaitForText("Lance l'essai"));
        // A temporary QStatusBar message would hide the ordinary panes, so the prompt must have
        // gone into the pane and left this one empty.
        QCOMPARE(m_frame->statusBar()->currentMessage(), QString());
        menu->hide();
        QVERIFY(WaitForText(QString::fromUtf8("Prêt")));
    }

    // The window's own menu has a prompt for every item.
    void systemMenuItemsHavePrompts() {
        QStringList prompts;
        for (QAction* item : m_child->systemMenu()->actions()) {
            if (!item->isSeparator())
                prompts << item->statusTip();
        }
        // Separators are left out of the count; the last remaining item must be the one that
        // closes the window.
        QCOMPARE(prompts.size(), 7);
        QVERIFY(!prompts.contains(QString()));
        QCOMPARE(prompts.back(), QString::fromUtf8("Ferme la fenêtre active"));
    }

    // A text longer than its pane is cut with an ellipsis, whole in the pane's tooltip.
    void longTextsAreElided() {
        const QString text = QString(400, QLatin1Char('x'));
        m_frame->SetMessageText(text);
        CStatusPane* pane = m_frame->pane(ID_SEPARATOR);
        // PaneText() keeps the whole text while text() holds the shortened one that is drawn. The
        // long text must not stretch the status bar beyond the frame either.
        QCOMPARE(pane->PaneText(), text);
        QVERIFY(pane->text().endsWith(QChar(0x2026)));
        QVERIFY(pane->fontMetrics().horizontalAdvance(pane->text()) <=
                pane->contentsRect().width());
        QCOMPARE(pane->toolTip(), text);
        QVERIFY(m_frame->statusBar()->width() <= m_frame->width());
    }

    void accelerator() {
        m_frame->Handle("frame", kTry);
        // The key goes to the view while the handler sits on the frame, so the shortcut has to
        // work from inside the document window.
        QTest::keyClick(m_view, Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(g_ran, QStringList{"frame"});
    }

    void routeRunsTheFirstThatKnowsTheCommand_data() {
        QTest::addColumn<QStringList>("handlers");
        QTest::addColumn<QString>("decider");  // who has an update handler saying "disabled"
        QTest::addColumn<QString>("runs");

        const QStringList all{"view", "document", "child", "frame", "app"};
        // Each row drops one more object from the front of the route. With first = 2 the handlers
        // are child, frame and app, and child alone must run. An empty decider means no update
        // handler.
        for (int first = 0; first < all.size(); ++first)
            QTest::newRow(qPrintable("from " + all[first])) << all.mid(first) << "" << all[first];
        QTest::newRow("nobody") << QStringList() << ""
                                << "";
        // The view comes before the document on the route, so its handler settles the matter and
        // the document's "disabled" is not taken into account.
        QTest::newRow("a handler before the update handler")
            << QStringList{"view", "app"} << "document"
            << "view";
        // Here the document is reached first and says "disabled": the search ends there, although
        // child and app could both run the command.
        QTest::newRow("the update handler before the handler")
            << QStringList{"child", "app"} << "document"
            << "";
    }

    void routeRunsTheFirstThatKnowsTheCommand() {
        QFETCH(QStringList, handlers);
        QFETCH(QString, decider);
        QFETCH(QString, runs);

        for (const QString& name : handlers) {
            if (name == "view")
                m_view->Handle(name, kTry);
            else if (name == "document")
                m_document->Handle(name, kTry);
            else if (name == "child")
                m_child->Handle(name, kTry);
            else if (name == "frame")
                m_frame->Handle(name, kTry);
            else
                m_app->Handle(name, kTry);
        }
        // Static because the document keeps the pointer after this function returns, until cleanup
        // deletes it, and an idle update may still read it in between.
        static const bool disabled = false;
        if (decider == "document")
            m_document->Decide(kTry, &disabled);

        // The same verdict is checked three ways: by asking, by executing, and on the menu item
        // after an update. A disabled command must leave g_ran empty when executed.
        QCOMPARE(m_frame->QueryCommand(kTry).m_bEnabled, !runs.isEmpty());
        m_frame->Execute(kTry);
        QCOMPARE(g_ran, runs.isEmpty() ? QStringList() : QStringList{runs});
        m_frame->UpdateCommandUI();
        QCOMPARE(m_frame->actionsFor(kTry).front()->isEnabled(), !runs.isEmpty());
    }

    void postedCommandIsCheckedOnArrival() {
        m_enabled = true;
        m_frame->Handle("frame", kTry);
        m_frame->Decide(kTry, &m_enabled);
        // Posted while enabled and delivered while disabled, so nothing may run. The second half
        // does the reverse, and its single "frame" also shows that the refused command was not
        // kept for later.
        PostCommand(m_frame, kTry);
        m_enabled = false;
        QCoreApplication::sendPostedEvents(m_frame);
        QCOMPARE(g_ran, QStringList());

        // Posted to the view this time, yet the frame's handler runs: the command travels the
        // route from the view. sendPostedEvents delivers for the receiver it is given, hence
        // m_view below.
        PostCommand(m_view, kTry);
        m_enabled = true;
        QCoreApplication::sendPostedEvents(m_view);
        QCOMPARE(g_ran, QStringList{"frame"});
    }

    // Closing the active document window activates the one that was active before it, not
    // the one opened first; closing another leaves the active one active. Windows are
    // numbered in the order they were opened, 1 being the fixture's.
    void closingGoesBackToTheWindowActiveBefore_data() {
        QTest::addColumn<QList<int>>("activated");
        QTest::addColumn<QList<int>>("closed");
        QTest::addColumn<QList<int>>("active");
        QTest::newRow("the one before") << QList<int>{1, 3, 2} << QList<int>{2} << QList<int>{3};
        QTest::newRow("not the first opened")
            << QList<int>{2, 3, 1} << QList<int>{1} << QList<int>{3};
        // Activated 3, 1, 2: closing 2 must bring back 1, then closing 1 must bring back 3. Each
        // entry of "active" goes with the entry of "closed" at the same position.
        QTest::newRow("back twice") << QList<int>{3, 1, 2} << QList<int>{2, 1} << QList<int>{1, 3};
        QTest::newRow("another one") << QList<int>{1, 3, 2} << QList<int>{3} << QList<int>{2};
    }
    void closingGoesBackToTheWindowActiveBefore() {
        QFETCH(QList<int>, activated);
        QFETCH(QList<int>, closed);
        QFETCH(QList<int>, active);
        // Window n of the data rows is at index n - 1 in both vectors, the fixture's own being at
        // index 0.
        std::vector<CDocument*> documents{m_document};
        std::vector<QMdiSubWindow*> windows{m_child};
        for (int i = 0; i < 2; ++i) {
            auto* document = new TestDocument;
            auto* view = new TestView;
            view->AttachDocument(document);
            auto* child = new CMDIChildWnd;
            child->SetView(view);
            m_frame->mdiArea()->addSubWindow(child);
            child->InitialUpdateFrame(true);
            documents.push_back(document);
            windows.push_back(child);
            m_moreDocuments.emplace_back(document);
            m_moreWindows.emplace_back(child);
        }
        for (int n : activated)
            m_frame->mdiArea()->setActiveSubWindow(windows[size_t(n - 1)]);
        QCOMPARE(m_frame->mdiArea()->activeSubWindow(), windows[size_t(activated.back() - 1)]);
        for (qsizetype i = 0; i < closed.size(); ++i) {
            const size_t n = size_t(closed[i] - 1);
            // Closing goes through the document, which takes its window with it. The new active
            // window is checked straight away, without running the event loop.
            documents[n]->OnCloseDocument();
            // Both are plain pointers, which don't clear themselves, and cleanup would delete them
            // again.
            if (n == 0)
                m_document = nullptr, m_child = nullptr;  // gone with their window
            QMdiSubWindow* expected = windows[size_t(active[i] - 1)];
            QCOMPARE(m_frame->mdiArea()->activeSubWindow(), expected);
            QVERIFY(expected->isMaximized());
            QCOMPARE(m_frame->GetActiveDocument(), documents[size_t(active[i] - 1)]);
        }
    }

    // A new document is filled by the caller's initialiser, in place of its new-document
    // step, before its window shows.
    void aNewDocumentIsFilledBeforeItsWindowShows() {
        CMultiDocTemplate docTemplate(
            kTry + 1, [] { return new TestDocument; }, [] { return new Target<CMDIChildWnd>; },
            [] { return new TestView; });
        CDocument* filled = nullptr;
        // Starts as true so that the check below also fails if the initialiser is never called.
        bool shownWhenFilled = true;
        CDocument* document = docTemplate.OpenNewDocument([&](CDocument& d) {
            filled = &d;
            shownWhenFilled = d.FirstView()->isVisible();
            return true;
        });
        QVERIFY(document);
        QCOMPARE(filled, document);
        QVERIFY(!shownWhenFilled);
        QVERIFY(document->FirstView()->isVisible());
        // TestStrings has no text for the template's id, and the title expected is the bare
        // number.
        QCOMPARE(document->GetTitle(), QString("1"));
        QCOMPARE(docTemplate.documents(), std::vector<CDocument*>{document});
    }

    void statusBarShowsTheIdlePromptAndThePanes() {
        // The program's table has no idle prompt: the framework's own is shown.
        QLabel* message = m_frame->pane(ID_SEPARATOR);
        QVERIFY(message);
        QCOMPARE(message->text(), QString::fromUtf8("Prêt"));
        QLabel* pane = m_frame->pane(kPane);
        QVERIFY(pane);
        // The blank string from the table sets the least width of the pane, measured in the pane's
        // own font.
        QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(TestStrings(kPane)));
    }

  private:
    // Belongs to the test object, so all tests share one directory, removed when that object is
    // destroyed.
    QTemporaryDir m_config;
    std::unique_ptr<TestApp> m_app;
    TestFrame* m_frame = nullptr;
    TestDocument* m_document = nullptr;
    TestView* m_view = nullptr;
    // A Target, unlike the windows opened by the closing test, because the routing test adds
    // handlers to it.
    Target<CMDIChildWnd>* m_child = nullptr;
    // What the update handlers a test adds decide; it lives as long as the objects that
    // hold them, whose idle updates may still ask it while the cleanup deletes them.
    bool m_enabled = true;
    std::vector<QPointer<QMdiSubWindow>> m_moreWindows;
    std::vector<QPointer<CDocument>> m_moreDocuments;
};

// The moc file is included after this because the Q_OBJECT class is defined in a source file, not
// in a header.
QTEST_MAIN(MdiFrameTest)
#include "mdi_frame_test.moc"
