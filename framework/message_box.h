#pragma once

#include <QMessageBox>
#include <QString>

// A modal message box with the program's caption, owned by the active window.
int AfxMessageBox(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning,
                  QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// The same for a string of the string table.
int AfxMessageBox(int stringId, QMessageBox::Icon icon = QMessageBox::Warning);
