#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "deep_view.h"
#include "dialog.h"
#include "fractal_params.h"
#include "fractal_view.h"
#include "mp_real.h"

class QLineEdit;

// The go-to dialog: a point of the window shown, proposed at its centre, each coordinate
// between the window's edges (included), its messages writing the edges as the fields write
// numbers. A record's window is in doubles (53 bits, 15 digits shown) on one line; a deep
// view's in decimal of any length, written with text, the imaginary part under the real one.
// After OK the caller reads the point from m_re and m_im, in the bits the window needs; a
// number left as it was proposed keeps every bit it had. Nothing else is changed.
class CGoToDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_PROMPT = 1005,
        IDC_RE = 1022,
        IDC_IM = 1023,
    };

    using CoordinateText = std::function<QString(const MpReal&)>;
    explicit CGoToDlg(const FractalParams& params, QWidget* parent = nullptr);
    CGoToDlg(const DeepView& view, CoordinateText text, QWidget* parent = nullptr);

    MpReal m_re;
    MpReal m_im;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    // The number typed (its blanks trimmed, a comma read as the point), read with bits;
    // nothing when it is none.
    using Reader = std::function<std::optional<MpReal>(const QString& typed, mpfr_prec_t bits)>;
    // One coordinate's edges; it is read with their bits.
    struct Range {
        MpReal low, high;
    };

    CGoToDlg(CoordinateText text, Reader read, bool longNumbers, QWidget* parent);
    void Exchange(CDataExchange& dx, QLineEdit* edit, MpReal& value, const Range& range);

    CoordinateText m_text;
    Reader m_read;
    Range m_reRange;
    Range m_imRange;

    QLineEdit* m_pRe;
    QLineEdit* m_pIm;
};

// The go-to dialog of view: in doubles for a record, in full precision for a deep view.
std::unique_ptr<CGoToDlg> GoToDialogOf(const FractalView& view, QWidget* parent = nullptr);
