#pragma once

#include <QString>

#include "file_result.h"

// The document type as the desktop shell sees it: the template's document strings
// filterExt, regFileTypeId and regFileTypeName.
struct ShellFileType {
    QString extension;  // ".fra"
    QString typeId;     // "Zelvan.Document"
    QString typeName;   // "Fractal"

    // The MIME type under which the desktop knows our files: "Zelvan.Document" becomes
    // "application/x-zelvan-document".
    QString MimeType() const;
};

// Per-user registration with the freedesktop shell, under $XDG_DATA_HOME (default
// ~/.local/share): a shared-mime-info package mime/packages/brannoc-zelvan.xml and the
// entry applications/brannoc-zelvan.desktop, which opens the files with the running
// program. Each file carries a comment line that marks it as ours. The desktop's
// caches are rebuilt with update-mime-database and update-desktop-database when those are
// installed; without them the files still go in place. Nothing is written to mimeapps.list:
// our type has no other handler, so the desktop picks our entry on its own.

// Writes both files (atomically; a file that already holds the right content is left
// alone, so running again costs nothing) and rebuilds the caches that changed.
FileResult RegisterShellFileTypes(const ShellFileType& type);

// Removes the two files if they are ours (a file of that name without our mark stays) and
// rebuilds the caches. Running it with nothing registered does nothing.
FileResult UnregisterShellFileTypes();

// The desktop entry written for the given program path.
QString DesktopEntryText(const ShellFileType& type, const QString& program);
