#pragma once

#include <QWidget>
#include <optional>

#include "dib_image.h"
#include "fractal_params.h"
#include "palette.h"

inline constexpr int PREVIEW_SIZE = 100;
inline constexpr double PREVIEW_STEP = 0.04;
inline constexpr uint32_t PREVIEW_MAX_ITER = 25;

// The small floating window "Julia rapide": the Julia set of the point under the mouse,
// over -2 .. 1.96 on both axes, computed at every move with a low iteration limit.
class CQuickJuliaWnd : public QWidget {
    Q_OBJECT
  public:
    CQuickJuliaWnd();

    // Creates the window, hidden: a tool window above the others with a 100 x 100 picture.
    bool CreatePreview();
    // The Julia set of c = (params.juliaRe, params.juliaIm) with params' exponent.
    void RenderPreview(const FractalParams& params);
    // Shows the window where it was last, not minimised, or hides it. Where the compositor
    // places windows (Wayland), it is a tool window of the main window, shown where the
    // compositor puts it.
    void ShowPreview(bool visible);

    const DibImage& image() const { return m_image; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowBesideMainWindow(bool visible);

    DibImage m_image;
    Palette m_colors;
    // Where the pointer holds the window during a drag of our own.
    std::optional<QPoint> m_dragOffset;
    // Where the picture stood, its frame left out, when the window was last hidden.
    std::optional<QPoint> m_lastPlace;
};
