// The animation settings: layout and keyboard, the two radio groups that keep the current
// view on one side, and the checks of OK.
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "animation_dlg.h"
#include "dialog_driver.h"

using enum CAnimationDlg::Control;

// Shows the dialog without running it modally, so each test keeps control and can look at controls
// and members between two actions. The members m_nStart and m_nEnd count the buttons of their
// group from 0: general view then current view for the start, current view then selection for the
// end.
class AnimationDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheStartValuesWithItsKeyboard() {
        CAnimationDlg d;
        QVERIFY(Open(d));
        QCOMPARE(d.windowTitle(), QString::fromUtf8("Créer une animation"));
        // The ampersand stands before the letter that works with Alt; the shortcuts pressed below
        // rely on these texts.
        const struct {
            int id;
            const char* text;
        } buttons[] = {
            {IDC_START_GENERAL, "Vue &générale initiale (-2-2i) à (2+2i)"},
            {IDC_START_CURRENT, "Vue &courante"},
            {IDC_END_CURRENT, "Vue c&ourante"},
            {IDC_END_SELECTION, "&Sélection courante"},
            {IDCANCEL, "Annuler"},
            {IDOK, "OK"},
            {IDC_REVERSE, "&Ordre inverse (dézoomer au lieu de zoomer)"},
        };
        // QAbstractButton is the common base of radio buttons, check boxes and push buttons, so
        // one lookup serves them all.
        for (const auto& b : buttons)
            QCOMPARE(Item<QAbstractButton>(d, b.id)->text(), QString::fromUtf8(b.text));
        QVERIFY(Item<QPushButton>(d, IDOK)->isDefault());
        QVERIFY(!Item<QPushButton>(d, IDCANCEL)->isDefault());

        // Start values, and the digits-only fields.
        QCOMPARE(d.m_nDuration, 5);
        QCOMPARE(d.m_nFramesPerSecond, 1);
        QCOMPARE(d.m_nStart, 0);
        QCOMPARE(d.m_nEnd, 0);
        QCOMPARE(d.m_bReverse, 0);
        QCOMPARE(Edit(d, IDC_DURATION)->text(), QString("5"));
        QCOMPARE(Edit(d, IDC_FRAMES_PER_SECOND)->text(), QString("1"));
        QVERIFY(Item<QRadioButton>(d, IDC_START_GENERAL)->isChecked());
        QVERIFY(Item<QRadioButton>(d, IDC_END_CURRENT)->isChecked());
        QVERIFY(!Item<QCheckBox>(d, IDC_REVERSE)->isChecked());
        // The end starts out on the current view, so the start may not choose it too and its
        // button is greyed.
        QVERIFY(!Item<QRadioButton>(d, IDC_START_CURRENT)->isEnabled());
        QVERIFY(Item<QRadioButton>(d, IDC_END_CURRENT)->isEnabled());

        // The duration has the focus; the groups are one stop each, at their checked button;
        // the check box comes after the buttons.
        QCOMPARE(FocusedId(), int(IDC_DURATION));
        QVERIFY(FocusedEditSelected());
        // Seven stops for nine controls, since the four radio buttons count as two. The walk
        // begins after the duration, where the focus is, and the last stop is the duration again,
        // which shows that the circle closes.
        QCOMPARE(TabOrder(7), (QList<int>{IDC_FRAMES_PER_SECOND, IDC_START_GENERAL, IDC_END_CURRENT,
                                          IDCANCEL, IDOK, IDC_REVERSE, IDC_DURATION}));
        Key(Qt::Key_F, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_FRAMES_PER_SECOND));
        Key(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(FocusedId(), int(IDC_DURATION));
        // The order matters: while the end is on the current view, the start's current-view button
        // is disabled and Alt+C could not check it. Alt+S moves the end to the selection first. A
        // button's shortcut clicks it with a short animation, hence the repeated checks.
        Key(Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(Item<QRadioButton>(d, IDC_END_SELECTION)->isChecked());
        Key(Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(Item<QRadioButton>(d, IDC_START_CURRENT)->isChecked());
        Key(Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(Item<QRadioButton>(d, IDC_START_GENERAL)->isChecked());

        QLineEdit* duration = Edit(d, IDC_DURATION);
        duration->clear();
        // The letter, the minus sign and the space are dropped as they are typed, which leaves
        // "12".
        QTest::keyClicks(duration, "1a-2 ");
        QCOMPARE(duration->text(), QString("12"));
    }

    // The two rates one under the other with their labels, then the start and end boxes,
    // the check box and the buttons.
    void groupsTheStartAndTheEnd_data() { AddFontRows(); }
    void groupsTheStartAndTheEnd() {
        QFETCH(int, pointSize);
        // Set before the dialog is built, so that its layout is worked out with this font.
        FontScope font(pointSize);
        CAnimationDlg d;
        QVERIFY(Open(d));
        CheckTextsWhole(d);
        QCOMPARE(GroupTitles(d),
                 (QStringList{QString::fromUtf8("Départ"), QString::fromUtf8("Arrivée")}));
        auto item = [&](int id) { return d.GetDlgItem(id); };
        // The group boxes have no identifier of their own, so they are reached as the parents of
        // their radio buttons. The cast gives null if a button sits in something else, which the
        // check below catches before the pointers are used.
        const auto* start = qobject_cast<QGroupBox*>(item(IDC_START_GENERAL)->parentWidget());
        const auto* end = qobject_cast<QGroupBox*>(item(IDC_END_CURRENT)->parentWidget());
        QVERIFY(start && end);
        QCOMPARE(IdsIn(start), (QList<int>{IDC_START_GENERAL, IDC_START_CURRENT}));
        QCOMPARE(IdsIn(end), (QList<int>{IDC_END_CURRENT, IDC_END_SELECTION}));
        QVERIFY(Above(item(IDC_START_GENERAL), item(IDC_START_CURRENT)));
        QVERIFY(Above(item(IDC_END_CURRENT), item(IDC_END_SELECTION)));

        // The labels' mnemonics lead to the fields beside them.
        const QList<QLabel*> labels = d.findChildren<QLabel*>();
        // Stops the test before the indexes below could run past the list.
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->text(), QString::fromUtf8("&Durée totale :"));
        QCOMPARE(labels[0]->buddy(), item(IDC_DURATION));
        QCOMPARE(labels[1]->text(), QString::fromUtf8("&Frames par seconde :"));
        QCOMPARE(labels[1]->buddy(), item(IDC_FRAMES_PER_SECOND));
        for (const QLabel* label : labels) {
            // The buddies were checked above, so each label is compared here with the field that
            // its mnemonic reaches.
            QVERIFY(LeftOf(label, label->buddy()));
            QVERIFY(SameRow(label, label->buddy()));
        }

        QVERIFY(Above(item(IDC_DURATION), item(IDC_FRAMES_PER_SECOND)));
        QVERIFY(Above(item(IDC_FRAMES_PER_SECOND), start));
        QVERIFY(Above(start, end));
        QVERIFY(Above(end, item(IDC_REVERSE)));
        QVERIFY(Above(item(IDC_REVERSE), item(IDCANCEL)));
        QVERIFY(LeftOf(item(IDCANCEL), item(IDOK)) && SameRow(item(IDCANCEL), item(IDOK)));
    }

    // Each row clicks one radio button and gives the state that follows, as the checked
    // buttons and the enabled current-view buttons (the start's and the end's).
    void radioGroupsKeepTheCurrentViewOnOneSide() {
        // The steps share one dialog, and each starts from the state the one before it left. The
        // first needs the start values: general view to current view.
        CAnimationDlg d;
        auto radio = [&](int id) { return Item<QRadioButton>(d, id); };
        struct Step {
            int click;
            // Identifiers of the buttons that must be checked in the two groups after the click.
            int start, end;
            bool startCurrentEnabled, endCurrentEnabled;
        };
        const Step steps[] = {
            // a selection as the end frees the current view
            {IDC_END_SELECTION, IDC_START_GENERAL, IDC_END_SELECTION, true, true},
            // starting from it greys it as the end
            {IDC_START_CURRENT, IDC_START_CURRENT, IDC_END_SELECTION, true, false},
            {IDC_START_GENERAL, IDC_START_GENERAL, IDC_END_SELECTION, true, true},
            // ending on it greys it as the start
            {IDC_END_CURRENT, IDC_START_GENERAL, IDC_END_CURRENT, false, true},
        };
        for (const Step& s : steps) {
            // click does nothing on a disabled button, so the second step works because the first
            // one freed the start's current view. The last step leads back to the state the dialog
            // opened in.
            radio(s.click)->click();
            // The loop has no data rows to name the failing case, so the message gives the
            // identifier of the clicked button.
            QVERIFY2(radio(s.start)->isChecked(), qPrintable(QString::number(s.click)));
            QVERIFY2(radio(s.end)->isChecked(), qPrintable(QString::number(s.click)));
            QCOMPARE(radio(IDC_START_CURRENT)->isEnabled(), s.startCurrentEnabled);
            QCOMPARE(radio(IDC_END_CURRENT)->isEnabled(), s.endCurrentEnabled);
        }

        // Filling the controls never starts and ends on the current view.
        d.m_nStart = 1;
        // 1 and 0 would ask for the current view on both sides. UpdateData(false), which fills the
        // controls from the members, settles it for the end: it sets m_nStart back to 0 and greys
        // the start's button.
        d.m_nEnd = 0;
        d.UpdateData(false);
        QCOMPARE(d.m_nStart, 0);
        QVERIFY(radio(IDC_START_GENERAL)->isChecked());
        QVERIFY(!radio(IDC_START_CURRENT)->isEnabled());
        d.m_nStart = 1;
        // 1 and 1, from the current view to the selection, is a valid pair and stays as it is;
        // here the end's current-view button is the one greyed.
        d.m_nEnd = 1;
        d.UpdateData(false);
        QVERIFY(radio(IDC_START_CURRENT)->isChecked());
        QVERIFY(radio(IDC_END_SELECTION)->isChecked());
        QVERIFY(!radio(IDC_END_CURRENT)->isEnabled());
        // The other direction, from the controls to the members, must give the same pair back.
        QVERIFY(d.UpdateData(true));
        QCOMPARE(d.m_nStart, 1);
        QCOMPARE(d.m_nEnd, 1);
    }

    // A bad row names the field that must get the focus. The accepted rows hold both lower limits,
    // 0 and 1, and both upper ones, 100 and 60; their field stays 0 because the test returns
    // before using it.
    void okChecksTheFields_data() {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("message");  // empty: accepted
        QTest::addColumn<int>("field");
        QTest::newRow("duration 101")
            << "101"
            << "1"
            << "Tapez un nombre entier compris entre 0 et 100." << int(IDC_DURATION);
        QTest::newRow("duration empty") << ""
                                        << "1"
                                        << "Tapez un nombre entier." << int(IDC_DURATION);
        QTest::newRow("0 frames per second")
            << "5"
            << "0"
            << "Tapez un nombre entier compris entre 1 et 60." << int(IDC_FRAMES_PER_SECOND);
        QTest::newRow("61 frames per second")
            << "5"
            << "61"
            << "Tapez un nombre entier compris entre 1 et 60." << int(IDC_FRAMES_PER_SECOND);
        // 200 is out of range and the rate is empty, yet one message is expected: checking stops
        // at the first bad field.
        QTest::newRow("both bad: the first is reported")
            << "200"
            << ""
            << "Tapez un nombre entier compris entre 0 et 100." << int(IDC_DURATION);
        QTest::newRow("lowest") << "0"
                                << "1"
                                << "" << 0;
        QTest::newRow("highest") << "100"
                                 << "60"
                                 << "" << 0;
    }
    void okChecksTheFields() {
        QFETCH(QString, duration);
        QFETCH(QString, fps);
        QFETCH(QString, message);
        QFETCH(int, field);
        // Has to exist before OK is clicked, since a refusal opens a message box that would
        // otherwise wait for a user; the texts it meets are kept in messages.
        ModalDriver driver;
        CAnimationDlg d;
        // Shown and not executed, so that the click below returns here.
        d.show();
        Edit(d, IDC_DURATION)->setText(duration);
        Edit(d, IDC_FRAMES_PER_SECOND)->setText(fps);
        // The focus starts on the duration, so the rows with a bad rate prove that the refusal
        // moves it.
        Edit(d, IDC_DURATION)->setFocus();
        Item<QPushButton>(d, IDOK)->click();
        if (message.isEmpty()) {
            QVERIFY(driver.messages.isEmpty());
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(d.m_nDuration, duration.toInt());
            QCOMPARE(d.m_nFramesPerSecond, fps.toInt());
            return;
        }
        QCOMPARE(driver.messages, QStringList{message});
        QVERIFY(d.isVisible());
        QLineEdit* edit = Edit(d, field);
        QCOMPARE(d.focusWidget(), edit);
        // The whole entry is selected, so typing replaces it. In the rows with an empty field both
        // sides are empty.
        QCOMPARE(edit->selectedText(), edit->text());
    }
};

QTEST_MAIN(AnimationDlgTest)
#include "animation_dlg_test.moc"
