#include "status_pane.h"

CStatusPane::CStatusPane(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    setMinimumWidth(0);
}

void CStatusPane::SetPaneText(const QString& text, const QString& tip) {
    if (text == m_text && tip == m_tip)
        return;
    m_text = text;
    m_tip = tip;
    Fit();
}

void CStatusPane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void CStatusPane::Fit() {
    // A negative indent is the label's own: half an x beside a frame, none without.
    const int indentation = indent() >= 0 ? indent()
                            : frameWidth() > 0
                                ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                : 0;
    const int room = contentsRect().width() - 2 * margin() - 2 * indentation;
    QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(room, 0));
    // A pane narrower than the ellipsis itself shows nothing.
    if (fontMetrics().horizontalAdvance(shown) > room)
        shown.clear();
    setText(shown);
    if (!m_tip.isEmpty())
        setToolTip(m_tip);
    else
        setToolTip(shown == m_text ? QString() : m_text);
}
