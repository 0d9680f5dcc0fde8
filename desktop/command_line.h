#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for at start-up.
enum class ShellCommand {
    FileNew = 0,               // no file: the first document is a new one
    FileOpen = 1,              // open fileName
    AppUnregisterTypes = 100,  // switch "u": remove the file-type registration and end
    AppVersion = 101,          // "--version": print the program's version and end
    AppHelp = 102,             // "--help" or "-h": print the usage and end
    AppUnknownSwitch = 103,    // a switch the program does not know: refuse it and end
};

struct CommandLine {
    ShellCommand shellCommand = ShellCommand::FileNew;
    QString fileName;       // as given; empty unless shellCommand is FileOpen
    QString unknownSwitch;  // the first one, for AppUnknownSwitch
};

// Reads the program's arguments, without the program's name. A switch is an argument that
// starts with "-", or "/" followed by letters only, so that an absolute path is a file name.
// "--version" wins over everything else, then "--help" (or "-h"), then the first switch
// that is none of these nor "u" in either case; "u" wins over any file name. The first file
// name is the file to open; later ones are ignored.
//
// Qt's own options are switches the program does not know: the arguments to read are
// QCoreApplication::arguments() minus its first entry, once QApplication has taken them
// out. Which options it takes depends on the platform plugin (-display and -geometry are
// X11's), so only Qt can tell them.
CommandLine ParseCommandLine(const QStringList& arguments);

// The usage that "--help" prints, in UTF-8.
extern const char* const kCommandLineUsage;
