// The language of the window program: French by default, exactly as ever, English when the
// user chose it or ZELVAN_LANG=en asks for it. The test runs once without ZELVAN_LANG and
// once with ZELVAN_LANG=en, as the program installs its language once, at start-up.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "app_fixture.h"
#include "colouring_dlg.h"
#include "language_choice.h"
#include "resource_ids.h"

namespace {

bool English() {
    return qgetenv("ZELVAN_LANG") == "en";
}

QStringList TopLevelMenus(CMDIFrameWnd* frame) {
    QStringList titles;
    for (QAction* action : frame->menuBar()->actions())
        titles << action->text();
    return titles;
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The settings of a home of the test's own, read once for the process.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        InstallLanguage(ChosenLanguage(QSettings("Brannoc", "Zelvan")));
    }

    // The menus, their keys, the status bar and Qt's own buttons speak the language.
    void theWindowSpeaksTheLanguage() {
        AppFixture f;
        QVERIFY(f.started);
        QCOMPARE(TopLevelMenus(f.frame()),
                 English() ? QStringList({"&File", "&Edit", "&View", "Fractal", "&Window", "&Help"})
                           : QStringList({"&Fichier", "&Edition", "&Affichage", "Fractal",
                                          "Fe&nêtre", "Ai&de"}));
        // The menu's item, beside the toolbar's button.
        QAction* properties = nullptr;
        for (QAction* action : f.frame()->actionsFor(ID_FRACTAL_PROPERTIES)) {
            if (action->text().contains('\t'))
                properties = action;
        }
        QVERIFY(properties);
        QCOMPARE(properties->text(), English() ? QString("&Properties...\tAlt+Return")
                                               : QString("&Propriétés...\tAlt+Entrée"));
        QCOMPARE(properties->toolTip(), English() ? QString("Properties") : QString("Propriétés"));
        QCOMPARE(f.message(), English() ? QString("Ready") : QString("Prêt"));
        QCOMPARE(
            QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(),
            English() ? QString("Cancel") : QString("Annuler"));
    }

    // The built-in gradients of the colouring dialog, named in the language.
    void theGradientsAreNamedInTheLanguage() {
        CColouringDlg dialog(Colouring{}, [](const Colouring&) {});
        QStringList names;
        for (int i = 1; i < dialog.BuiltInBox()->count(); ++i)
            names << dialog.BuiltInBox()->itemText(i);
        QCOMPARE(names, English() ? QStringList({"Classic", "Fire", "Ocean", "Aurora", "Ice"})
                                  : QStringList({"Classique", "Feu", "Océan", "Aurore", "Glace"}));
    }

    // The choice is remembered for the next start, and said in the language chosen.
    void theMenuRemembersTheChoice() {
        AppFixture f;
        ModalDriver driver;
        f.frame()->Execute(ID_VIEW_LANGUAGE_ENGLISH);
        QCOMPARE(QSettings("Brannoc", "Zelvan").value("Language").toString(), QString("en"));
        f.frame()->Execute(ID_VIEW_LANGUAGE_FRENCH);
        QCOMPARE(QSettings("Brannoc", "Zelvan").value("Language").toString(), QString("fr"));
        QCOMPARE(driver.messages,
                 QStringList({"Zelvan will be shown in English from its next start.",
                              "Zelvan s'affichera en français à son prochain démarrage."}));
    }

    // ZELVAN_LANG wins over the setting; a value it does not know leaves the setting's.
    void theEnvironmentWinsOverTheSetting() {
        const bool wasSet = qEnvironmentVariableIsSet("ZELVAN_LANG");
        const QByteArray saved = qgetenv("ZELVAN_LANG");
        QSettings settings("Brannoc", "Zelvan");
        const struct {
            const char* environment;
            const char* setting;
            Language chosen;
        } cases[] = {
            {nullptr, nullptr, Language::kFrench}, {nullptr, "en", Language::kEnglish},
            {nullptr, "fr", Language::kFrench},    {"en", "fr", Language::kEnglish},
            {"fr", "en", Language::kFrench},       {"de", "en", Language::kEnglish},
            {"", nullptr, Language::kFrench},
        };
        for (const auto& c : cases) {
            if (c.environment)
                qputenv("ZELVAN_LANG", c.environment);
            else
                qunsetenv("ZELVAN_LANG");
            if (c.setting)
                settings.setValue("Language", c.setting);
            else
                settings.remove("Language");
            QCOMPARE(ChosenLanguage(settings), c.chosen);
        }
        if (wasSet)
            qputenv("ZELVAN_LANG", saved);
        else
            qunsetenv("ZELVAN_LANG");
    }

  private:
    QTemporaryDir m_config;
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
