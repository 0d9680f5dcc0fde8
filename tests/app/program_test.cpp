// zelvan as a process: what its command line answers before, or instead of, the window
// program.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "command_line.h"

namespace {

struct Run {
    bool ended = false;
    int status = -1;
    QString out, err;
};

// Environments for a program that starts in a home of its own.
class Home {
  public:
    Home() {
        QDir().mkpath(Path("runtime"));
        QFile::setPermissions(Path("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // The desktop entry the window program writes as it starts.
    bool Registered() const {
        return QFile::exists(Path("data/applications/brannoc-zelvan.desktop"));
    }
    QProcessEnvironment Environment(const QString& platform) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_dir.path());
        env.insert("XDG_CONFIG_HOME", Path("config"));
        env.insert("XDG_DATA_HOME", Path("data"));
        env.insert("XDG_RUNTIME_DIR", Path("runtime"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        return env;
    }

  private:
    QTemporaryDir m_dir;
};

Run RunZelvan(const QStringList& arguments, const QProcessEnvironment& env) {
    QProcess process;
    process.setProgram(QStringLiteral(ZELVAN_BINARY));
    process.setArguments(arguments);
    process.setProcessEnvironment(env);
    process.start();
    Run run;
    run.ended = process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.ended) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A display server of the test's own, on the first free display, for X11's options.
class XServer {
  public:
    XServer() {
        m_server.setProgram(QStringLiteral("Xvfb"));
        m_server.setArguments(
            {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"});
        m_server.start();
        if (!m_server.waitForStarted(5000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) {
        }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = ":" + QString::fromLatin1(number);
    }
    ~XServer() {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    QString display() const { return m_display; }  // empty when there is no server

  private:
    QProcess m_server;
    QString m_display;
};

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

  private slots:
    // The usage comes without a display and without the window program, whatever else the
    // command line holds.
    void helpNeedsNoDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h") << QStringList{"-h"};
        QTest::newRow("among Qt's options, a file and -u")
            << QStringList{"-platform", "xcb", "vue.fra", "-u", "--bogus", "--help"};
    }
    void helpNeedsNoDisplay() {
        QFETCH(QStringList, arguments);
        Home home;
        const Run run = RunZelvan(arguments, home.Environment(QString()));
        QVERIFY2(run.ended, qPrintable(run.err));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString::fromUtf8(kCommandLineUsage));
        QCOMPARE(run.err, QString());
        QVERIFY(!home.Registered());
    }

    // ZELVAN_LANG=en asks for the usage in English; fr, as no variable, for the French one.
    void helpSpeaksTheLanguageOfZelvanLang() {
        Home home;
        QProcessEnvironment env = home.Environment(QString());
        for (const char* language : {"fr", "en"}) {
            env.insert("ZELVAN_LANG", language);
            const Run run = RunZelvan({"--help"}, env);
            QVERIFY2(run.ended, qPrintable(run.err));
            QCOMPARE(run.status, 0);
            if (language == std::string("fr"))
                QCOMPARE(run.out, QString::fromUtf8(kCommandLineUsage));
            else
                QVERIFY2(run.out.startsWith("Usage: zelvan [options] [FILE]\n\nFractal explorer:"),
                         qPrintable(run.out));
        }
    }

    // A switch nobody takes ends the program with status 2 before anything starts, the
    // switch named.
    void unknownSwitchesAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refused");
        QTest::newRow("alone") << QStringList{"--bogus"} << "--bogus";
        QTest::newRow("after Qt's options and a file")
            << QStringList{"-platform", "offscreen", "-style", "fusion", "vue.fra", "-Zoom"}
            << "-Zoom";
        QTest::newRow("with a slash") << QStringList{"/dde"} << "/dde";
        QTest::newRow("beside -u") << QStringList{"-u", "-x"} << "-x";
        QTest::newRow("accented") << QStringList{QString::fromUtf8("--unité")}
                                  << QString::fromUtf8("--unité");
    }
    void unknownSwitchesAreRefused() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refused);
        Home home;
        const Run run = RunZelvan(arguments, home.Environment("offscreen"));
        QVERIFY2(run.ended, qPrintable(run.err));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString::fromUtf8("zelvan : option inconnue « %1 ».\n"
                                            "Essayez « zelvan --help ».\n")
                              .arg(refused));
        QVERIFY(!home.Registered());
    }

    // QApplication takes its own options out before the program reads the rest: with -u
    // among them, the program unregisters and ends at once, as without them.
    void qtsOwnOptionsAreNotRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        const QStringList qt = {"-platform", "offscreen",     "-style", "fusion",
                                "-reverse",  "-session",      "s1",     "-qwindowgeometry",
                                "300x200",   "-qwindowtitle", "Titre"};
        QTest::newRow("-u") << (qt + QStringList{"-u"});
        QTest::newRow("/U before them") << (QStringList{"/U"} + qt);
    }
    void qtsOwnOptionsAreNotRefused() {
        QFETCH(QStringList, arguments);
        Home home;
        const Run run = RunZelvan(arguments, home.Environment("offscreen"));
        QVERIFY2(run.ended, qPrintable(run.err));
        QVERIFY2(!run.err.contains("option inconnue"), qPrintable(run.err));
        QCOMPARE(run.status, 0);
        QVERIFY(!home.Registered());
    }

    // X11's own options, which its platform plugin takes.
    void x11OptionsAreNotRefused() {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            QSKIP("no Xvfb on this machine");
        XServer server;
        QVERIFY(!server.display().isEmpty());
        Home home;
        const Run run =
            RunZelvan({"-display", server.display(), "-geometry", "300x200+10+10", "-u"},
                      home.Environment("xcb"));
        QVERIFY2(run.ended, qPrintable(run.err));
        QVERIFY2(!run.err.contains("option inconnue"), qPrintable(run.err));
        QCOMPARE(run.status, 0);
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
