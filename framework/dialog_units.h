#pragma once

#include <QRect>

class QWidget;

// Dialog layouts are given in dialog units: a quarter of the average character width
// across, an eighth of the character height down, in the dialog's font.
class DialogUnits {
  public:
    explicit DialogUnits(const QWidget* dialog);

    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;
    // Places child at a rectangle given in dialog units.
    void Place(QWidget* child, int x, int y, int width, int height) const;

  private:
    int m_baseX;
    int m_baseY;
};
