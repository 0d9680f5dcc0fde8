/*
 * Walks the arguments once, telling switches from file names by their first characters, and
 * settles a clash between the two after the loop.
 */
#include "command_line.h"

namespace {

bool IsSwitch(const QString& argument) {
    if (argument.startsWith('-'))
        return true;
    // Without the size test, a lone "/" would pass the loop unchecked and count as a switch.
    if (!argument.startsWith('/') || argument.size() < 2)
        return false;
    for (QChar c : argument.mid(1)) {
        if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z'))
            return false;
    }
    return true;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine line;
    for (const QString& argument : arguments) {
        if (argument == "--version")
            return {ShellCommand::AppVersion, QString()};
        if (IsSwitch(argument)) {
            // Only one leading character is dropped, so "--u" is ignored.
            if (argument.mid(1).compare("u", Qt::CaseInsensitive) == 0)
                line.shellCommand = ShellCommand::AppUnregisterTypes;
        } else if (!argument.isEmpty() && line.fileName.isEmpty()) {
            line.fileName = argument;
            if (line.shellCommand == ShellCommand::FileNew)
                line.shellCommand = ShellCommand::FileOpen;
        }
    }
    // Cleared here because the name may precede or follow the switch.
    if (line.shellCommand == ShellCommand::AppUnregisterTypes)
        line.fileName.clear();
    return line;
}
