#pragma once

#include <QLabel>

// A pane of the status bar: its text whole when it fits, else cut with an ellipsis (the
// whole text then in its tooltip). A long text never widens the pane. A tip given with the
// text is the tooltip whether the text fits or not.
class CStatusPane : public QLabel {
    Q_OBJECT
  public:
    explicit CStatusPane(QWidget* parent);

    void SetPaneText(const QString& text, const QString& tip = QString());
    const QString& PaneText() const { return m_text; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Fit();

    QString m_text;
    QString m_tip;
};
