// The quick-Julia window as a window: dragged by its picture, hidden and shown by the
// toggle whatever the window manager did to it, and no obstacle to the accelerators.
#include <QtTest>

#include "app_fixture.h"
#include "message_box.h"
#include "resource_ids.h"

class QuickJuliaTest : public QObject {
    Q_OBJECT
  private slots:

    // The window follows the pointer while the button is down and stays where it was
    // dropped: a move reported after the release does not take it along.
    void dragsByItsPictureAndStaysWhereDropped() {
        AppFixture f;
        CQuickJuliaWnd* preview = f.app->m_wndQuickJulia.get();
        preview->move(300, 200);
        const QPoint start = preview->pos();
        QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent drag(QEvent::MouseMove, QPointF(40, 50), preview->mapToGlobal(QPointF(40, 50)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(preview, &drag);
        QCOMPARE(preview->pos(), start + QPoint(20, 30));
        const QPoint dropped = preview->pos();
        QTest::mouseRelease(preview, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent late(QEvent::MouseMove, QPointF(70, 90), preview->mapToGlobal(QPointF(70, 90)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(preview, &late);
        QCOMPARE(preview->pos(), dropped);
    }

    // Minimised by a window manager that offers a minimise box anyway, the window comes
    // back with the toggle, at its place.
    void toggleBringsBackAMinimisedWindow() {
        AppFixture f;
        CQuickJuliaWnd* preview = f.app->m_wndQuickJulia.get();
        preview->move(320, 240);
        const QPoint place = preview->pos();
        preview->setWindowState(Qt::WindowMinimized);
        f.frame()->Execute(ID_VIEW_QUICK_JULIA);
        QVERIFY(!preview->isVisible());
        f.frame()->Execute(ID_VIEW_QUICK_JULIA);
        QVERIFY(preview->isVisible());
        QVERIFY(!(preview->windowState() & Qt::WindowMinimized));
        QCOMPARE(preview->pos(), place);
    }

    // The accelerators work whichever window of the program has the focus: through the
    // shortcuts, and where a window manager's focus keeps them from seeing the key, through
    // the window itself.
    void acceleratorsWorkWhileItHasTheFocus() {
        AppFixture f;
        CQuickJuliaWnd* preview = f.app->m_wndQuickJulia.get();
        preview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        const int before = f.documentCount();
        QTest::keyClick(preview, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(f.documentCount(), before + 1);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
        QApplication::sendEvent(preview, &key);
        QCOMPARE(f.documentCount(), before + 2);
    }

    // A message box shown while the preview has the focus belongs to the main window, in
    // the middle of it, and stands above the preview, which stays on top.
    void messageBoxesOpenOverTheMainWindow() {
        AppFixture f;
        CQuickJuliaWnd* preview = f.app->m_wndQuickJulia.get();
        preview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        QWidget* owner = nullptr;
        bool onTop = false;
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            owner = box->parentWidget();
            onTop = box->windowFlags() & Qt::WindowStaysOnTopHint;
            qobject_cast<QDialog*>(box)->accept();
        });
        AfxMessageBox(QStringLiteral("Un message"));
        QCOMPARE(owner, static_cast<QWidget*>(f.frame()));
        QVERIFY(onTop);
    }
};

QTEST_MAIN(QuickJuliaTest)
#include "quick_julia_test.moc"
