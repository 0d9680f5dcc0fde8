#pragma once

#include <QString>
#include <QStringList>

class QWidget;

enum class FileDialogMode { Open, Save };

// Asks for a file name in Qt's own (translated) file dialog: an existing file to open, or a
// name to save under, which gets suffix when the user typed none. proposal preselects a
// name (or a path). Returns the chosen path, empty when the user cancelled.
QString AskFileName(QWidget* owner, FileDialogMode mode, const QStringList& filters,
                    const QString& suffix, const QString& proposal,
                    const QString& caption = QString());
