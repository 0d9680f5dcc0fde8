#include "message_box.h"

#include <QApplication>

#include "framework_ids.h"
#include "mdi_frame.h"
#include "string_table.h"

int AfxMessageBox(const QString& text, QMessageBox::Icon icon,
                  QMessageBox::StandardButtons buttons) {
    // Over the dialog that asked, else centred on the main window, whichever window has the
    // focus (a floating tool window, say); and above the windows that stay on top.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = AfxGetMainWnd();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(icon, LoadString(AFX_IDS_APP_TITLE), text, buttons, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

int AfxMessageBox(int stringId, QMessageBox::Icon icon) {
    return AfxMessageBox(LoadString(stringId), icon);
}
