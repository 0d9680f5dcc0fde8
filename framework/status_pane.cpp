#include "status_pane.h"

CStatusPane::CStatusPane(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    setMinimumWidth(0);
}

void CStatusPane::SetPaneText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    Fit();
}

void CStatusPane::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void CStatusPane::Fit() {
    const int room = contentsRect().width() - 2 * margin() - 2 * indent();
    const QString shown = fontMetrics().elidedText(m_text, Qt::ElideRight, std::max(room, 0));
    setText(shown);
    setToolTip(shown == m_text ? QString() : m_text);
}
