/*
 * Measures the dialog's font once, on construction, and uses the two base sizes to turn dialog
 * units into pixels.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

DialogUnits::DialogUnits(const QWidget* dialog) {
    const QFontMetrics metrics(dialog->font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Adding 1 before halving rounds up: an advance of 338 gives 13, then 7.
    m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QRect DialogUnits::Rect(int x, int y, int width, int height) const {
    // Multiplying first keeps precision: 50 units at base 7 give 87, not 50.
    return QRect(x * m_baseX / 4, y * m_baseY / 8, width * m_baseX / 4, height * m_baseY / 8);
}

QSize DialogUnits::Size(int width, int height) const {
    return QSize(width * m_baseX / 4, height * m_baseY / 8);
}

void DialogUnits::Place(QWidget* child, int x, int y, int width, int height) const {
    child->setGeometry(Rect(x, y, width, height));
}
