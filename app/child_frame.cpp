/*
 * Gives every document window the same icon from the program's resources.
 */
#include "child_frame.h"

#include <QIcon>

CChildFrame::CChildFrame() {
    setWindowIcon(QIcon(QStringLiteral(":/icons/fractal-document.svg")));
}
