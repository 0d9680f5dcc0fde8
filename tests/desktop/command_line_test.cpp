/*
 * Feeds argument lists to ParseCommandLine and compares the command and file name it returns. The
 * table in parses_data drives parses, which runs once per row. Together the rows fix the
 * precedence: --version first, then the unregister switch, then the first file, and a new document
 * when none of these is given.
 */
#include "command_line.h"

#include <QTest>

// Lets the enum be stored in a QVariant, which the table's columns need.
Q_DECLARE_METATYPE(ShellCommand)

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void parses_data();
    void parses();
};

void CommandLineTest::parses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShellCommand>("command");
    QTest::addColumn<QString>("fileName");

    const ShellCommand fileNew = ShellCommand::FileNew;
    const ShellCommand open = ShellCommand::FileOpen;
    const ShellCommand unregister = ShellCommand::AppUnregisterTypes;
    const ShellCommand version = ShellCommand::AppVersion;

    QTest::newRow("nothing") << QStringList{} << fileNew << "";
    QTest::newRow("/u") << QStringList{"/u"} << unregister << "";
    QTest::newRow("-u") << QStringList{"-u"} << unregister << "";
    QTest::newRow("/U") << QStringList{"/U"} << unregister << "";
    QTest::newRow("-U") << QStringList{"-U"} << unregister << "";
    QTest::newRow("bare u is a file") << QStringList{"u"} << open << "u";
    QTest::newRow("file before the switch") << QStringList{"a.fra", "/u"} << unregister << "";
    QTest::newRow("file after the switch") << QStringList{"-u", "a.fra"} << unregister << "";
    QTest::newRow("first of several files") << QStringList{"a.fra", "b.fra"} << open << "a.fra";
    QTest::newRow("absolute path") << QStringList{"/home/ana/a.fra"} << open << "/home/ana/a.fra";
    // A leading slash alone does not make a switch: /u is one, /u/a.fra is a file.
    QTest::newRow("path under a one-letter folder")
        << QStringList{"/u/a.fra"} << open << "/u/a.fra";
    QTest::newRow("unknown switches")
        << QStringList{"-p", "/dde", "a.fra", "-Embedding"} << open << "a.fra";
    // The switch must match as a whole, so /unregister is ignored like an unknown one.
    QTest::newRow("longer switch starting with u") << QStringList{"/unregister"} << fileNew << "";
    QTest::newRow("one prefix only") << QStringList{"--u"} << fileNew << "";
    QTest::newRow("--version") << QStringList{"--version"} << version << "";
    QTest::newRow("--version wins over a file and -u")
        << QStringList{"a.fra", "-u", "--version"} << version << "";
    QTest::newRow("other spellings of version are other switches")
        << QStringList{"-version", "--Version", "/version"} << fileNew << "";
    // Neither an empty argument nor a lone dash counts as a file name.
    QTest::newRow("empty arguments") << QStringList{"", "-", "a.fra"} << open << "a.fra";
}

void CommandLineTest::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(ShellCommand, command);
    QFETCH(QString, fileName);

    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.shellCommand, command);
    QCOMPARE(line.fileName, fileName);
}

// Parsing needs no display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
