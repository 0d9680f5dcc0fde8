#include "message_box.h"

#include <QApplication>

#include "framework_ids.h"
#include "string_table.h"

int AfxMessageBox(const QString& text, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons) {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(icon, LoadString(AFX_IDS_APP_TITLE), text, buttons, parent);
    return box.exec();
}

int AfxMessageBox(int stringId, QMessageBox::Icon icon) {
    return AfxMessageBox(LoadString(stringId), icon);
}
