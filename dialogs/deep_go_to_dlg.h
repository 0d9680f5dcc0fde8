#pragma once

#include <QString>
#include <functional>

#include "deep_view.h"
#include "dialog.h"
#include "mp_real.h"

class QLineEdit;

// The go-to dialog of a deep view: a point in decimal of any length, proposed at the
// centre, each coordinate between the window's edges (included), as the go-to dialog of
// records asks; its messages write the edges, and the proposal the centre, with text.
// After OK the caller reads the point from m_re and m_im, in the bits the view needs.
class CDeepGoToDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_PROMPT = 1005,
        IDC_RE = 1022,
        IDC_IM = 1023,
    };

    using CoordinateText = std::function<QString(const MpReal&)>;
    CDeepGoToDlg(const DeepView& view, CoordinateText text, QWidget* parent = nullptr);

    MpReal m_re;
    MpReal m_im;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    // One coordinate of the point: parsed, then checked between centre - half and
    // centre + half.
    void Exchange(CDataExchange& dx, QLineEdit* edit, MpReal& value, const MpReal& centre,
                  FloatExp half);

    const DeepView* m_pView;
    CoordinateText m_text;

    QLineEdit* m_pRe;
    QLineEdit* m_pIm;
};
