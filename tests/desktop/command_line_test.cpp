/*
 * Checks how ParseCommandLine turns a list of arguments into a command, a file name and an unknown
 * switch. Two tables drive it: one holds lines that lead to a command, the other lines refused for
 * a switch the program doesn't know. QTest runs each check once per row of the _data slot with the
 * same name. Both checks compare all three fields, so a field that doesn't apply has to come back
 * empty.
 */
#include "command_line.h"

#include <QTest>

// QTest keeps the values of a column through the meta type system, so the enum has to be known
// there for addColumn and QFETCH.
Q_DECLARE_METATYPE(ShellCommand)

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void parses_data();
    void parses();
    void refusesUnknownSwitches_data();
    void refusesUnknownSwitches();
};

void CommandLineTest::parses_data() {
    // QFETCH finds a column by this name and type, so both must match the variables in parses().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShellCommand>("command");
    QTest::addColumn<QString>("fileName");

    const ShellCommand fileNew = ShellCommand::FileNew;
    const ShellCommand open = ShellCommand::FileOpen;
    const ShellCommand unregister = ShellCommand::AppUnregisterTypes;
    const ShellCommand version = ShellCommand::AppVersion;
    const ShellCommand help = ShellCommand::AppHelp;

    QTest::newRow("nothing") << QStringList{} << fileNew << "";
    QTest::newRow("/u") << QStringList{"/u"} << unregister << "";
    QTest::newRow("-u") << QStringList{"-u"} << unregister << "";
    QTest::newRow("/U") << QStringList{"/U"} << unregister << "";
    QTest::newRow("-U") << QStringList{"-U"} << unregister << "";
    QTest::newRow("bare u is a file") << QStringList{"u"} << open << "u";
    // The switch wins on either side of the file, and the file name is then dropped.
    QTest::newRow("file before the switch") << QStringList{"a.fra", "/u"} << unregister << "";
    QTest::newRow("file after the switch") << QStringList{"-u", "a.fra"} << unregister << "";
    QTest::newRow("first of several files") << QStringList{"a.fra", "b.fra"} << open << "a.fra";
    // A leading slash alone doesn't make a switch: /u unregisters, but /u/a.fra is a file to open.
    QTest::newRow("absolute path") << QStringList{"/home/ana/a.fra"} << open << "/home/ana/a.fra";
    QTest::newRow("path under a one-letter folder")
        << QStringList{"/u/a.fra"} << open << "/u/a.fra";
    QTest::newRow("--version") << QStringList{"--version"} << version << "";
    QTest::newRow("--version wins over a file and -u")
        << QStringList{"a.fra", "-u", "--version"} << version << "";
    QTest::newRow("--help") << QStringList{"--help"} << help << "";
    QTest::newRow("-h") << QStringList{"-h"} << help << "";
    // Before QApplication has taken out its options, --help is still answered.
    QTest::newRow("--help wins over unknown switches, a file and -u")
        << QStringList{"-platform", "offscreen", "a.fra", "-u", "--help"} << help << "";
    QTest::newRow("--version wins over --help") << QStringList{"-h", "--version"} << version << "";
    // Empty arguments are passed over, so the file is a.fra and not the empty string before it.
    QTest::newRow("empty arguments") << QStringList{"", "a.fra", ""} << open << "a.fra";
}

void CommandLineTest::parses() {
    QFETCH(QStringList, arguments);
    QFETCH(ShellCommand, command);
    QFETCH(QString, fileName);

    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.shellCommand, command);
    QCOMPARE(line.fileName, fileName);
    QCOMPARE(line.unknownSwitch, QString());
}

void CommandLineTest::refusesUnknownSwitches_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refused");

    // With several unknown switches the first in order is reported, here -p and not /dde.
    QTest::newRow("the first of several")
        << QStringList{"-p", "/dde", "a.fra", "-Embedding"} << "-p";
    // An unknown switch beats -u and a file wherever it stands; among the known switches only
    // --help and --version are answered in spite of one.
    QTest::newRow("after a file and -u") << QStringList{"a.fra", "-u", "--zoom"} << "--zoom";
    QTest::newRow("before -u") << QStringList{"/x", "-u"} << "/x";
    // Switches are compared whole, so a known letter at the start isn't enough.
    QTest::newRow("longer switch starting with u") << QStringList{"/unregister"} << "/unregister";
    QTest::newRow("one prefix only") << QStringList{"--u"} << "--u";
    QTest::newRow("a lone dash") << QStringList{"-"} << "-";
    // Other spellings of the known switches are other switches.
    for (const char* spelling :
         {"-version", "--Version", "/version", "-help", "--Help", "-H", "/h", "/help"})
        QTest::newRow(spelling) << QStringList{spelling} << spelling;
}

void CommandLineTest::refusesUnknownSwitches() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, refused);

    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.shellCommand, ShellCommand::AppUnknownSwitch);
    QCOMPARE(line.unknownSwitch, refused);
    QCOMPARE(line.fileName, QString());
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
