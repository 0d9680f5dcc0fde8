#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for at start-up.
enum class ShellCommand {
    FileNew = 0,               // no file: the first document is a new one
    FileOpen = 1,              // open fileName
    AppUnregisterTypes = 100,  // switch "u": remove the file-type registration and end
    AppVersion = 101,          // "--version": print the program's version and end
};

struct CommandLine {
    ShellCommand shellCommand = ShellCommand::FileNew;
    QString fileName;  // as given; empty unless shellCommand is FileOpen
};

// Reads the program's arguments, without the program's name (QCoreApplication::arguments()
// minus its first entry: QApplication has already taken out Qt's own options). A switch is
// an argument that starts with "-", or "/" followed by letters only, so that an absolute
// path is a file name. The switch "u", in either case, wins over any file name; other
// switches are ignored. "--version" wins over everything else. The first file name is the
// file to open; later ones are ignored.
CommandLine ParseCommandLine(const QStringList& arguments);
