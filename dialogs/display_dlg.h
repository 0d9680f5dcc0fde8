#pragma once

#include "dialog.h"
#include "fractal_params.h"

class QGroupBox;
class QLineEdit;

// The window of the complex plane, from corner z1 (bottom left) to z2 (top right), each
// coordinate within [-2, 2], and the image size, 1 .. 2000 on each side. Leaving a field
// keeps the size fields in the shape of the window. OK writes the corners and the size
// into the record; the caller normalises the window and reshapes the image.
class CDisplayDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_WIDTH = 1003,
        IDC_HEIGHT = 1004,
        IDC_X1 = 1010,
        IDC_Y1 = 1011,
        IDC_X2 = 1012,
        IDC_Y2 = 1013,
    };

    explicit CDisplayDlg(FractalParams& params, QWidget* parent = nullptr);
    ~CDisplayDlg() override;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnFocusChanged(QWidget* old, QWidget* now);
    // Saves and validates all fields. A refused field leaves every member as the last
    // completed exchange left it, so that the pixel budget never counts a refused value.
    bool SaveFields();
    // The same while a field is being left, letting equal corners pass.
    bool SaveWhileLeaving();
    // The size fields for the window just typed, keeping the pixel count.
    void OnKillFocusWindow();
    // The other size field for the new side, keeping the pixel count from before.
    void OnKillFocusSize(QLineEdit* left);

    double m_x1;
    double m_y1;
    double m_x2;
    double m_y2;
    int m_nWidth;
    int m_nHeight;
    FractalParams* m_pParams;
    // Whether saving refuses equal corners; off while a field is being left, so that the
    // user may pass through an empty window while typing.
    bool m_bCheckCorners = true;

    QLineEdit* m_pX1;
    QLineEdit* m_pY1;
    QLineEdit* m_pX2;
    QLineEdit* m_pY2;
    QGroupBox* m_pSizeBox;
    QLineEdit* m_pWidth;
    QLineEdit* m_pHeight;
    // Set while OK or a leaving handler runs: the focus they move to a refused field is no
    // leaving.
    bool m_bBusy = false;
    QMetaObject::Connection m_focusChanged;
};
