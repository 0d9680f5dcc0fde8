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
// program. Each file carries a comment line that marks it as ours, and records what its
// first writing caused: the folders created for it and what the cache tool generated. The
// desktop's caches are rebuilt with update-mime-database and update-desktop-database when
// those are installed; without them the files still go in place. Nothing is written to
// mimeapps.list: our type has no other handler, so the desktop picks our entry on its own.
// Whatever sits at our names without our mark (a file, a link) is the user's and is never
// written over or removed.

// Writes both files (atomically; a file that already holds the right content is left
// alone, so running again costs nothing) and rebuilds the caches that changed. Fails, and
// leaves it as it is, where a file at one of our names is not ours. Does nothing where an
// installation put files of the same names in a system data folder ($XDG_DATA_DIRS,
// default /usr/local/share and /usr/share): the desktop already knows the type.
FileResult RegisterShellFileTypes(const ShellFileType& type);

// Removes the two files if they are ours, and with them what they caused: a cache that the
// tool made for us alone goes, one that indexes other files too is rebuilt, and the folders
// created for them go once empty. Whatever the user added since stays. Running it with
// nothing registered does nothing.
FileResult UnregisterShellFileTypes();

// The desktop entry written for the given program path.
QString DesktopEntryText(const ShellFileType& type, const QString& program);
