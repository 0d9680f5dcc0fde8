/*
 * Asks for a point as two coordinates and checks each against the edges of the window shown. The
 * two public constructors differ in how numbers are written and read: each hands a text function
 * and a reader to the private constructor, which builds the controls, then sets the proposed point
 * and the edges. DoDataExchange sends both coordinates through Exchange, which works only with
 * those functions and so serves doubles and long decimals alike. GoToDialogOf picks the
 * constructor from the kind of view.
 */
#include "go_to_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "data_exchange.h"
#include "deep_readout.h"
#include "dialog_layout.h"
#include "framework_ids.h"
#include "message_box.h"
#include "string_table.h"
#include "translation.h"

namespace {

// The significand of an IEEE double, so a double put in an MpReal of this size loses nothing.
constexpr mpfr_prec_t kDoubleBits = 53;

QString DoubleCoordinateText(const MpReal& x) {
    return DoubleText(x.ToDouble());
}

// A record's number, read as the fields of doubles read theirs.
std::optional<MpReal> ReadDouble(const QString& typed, mpfr_prec_t) {
    // The precision argument goes unused, since a double has its own; it is there to fit the
    // Reader signature.
    const std::optional<double> value = ParseDouble(typed);
    if (!value)
        return std::nullopt;
    return MpReal(*value, kDoubleBits);
}

// A deep view's number: every digit typed.
std::optional<MpReal> ReadDecimal(const QString& typed, mpfr_prec_t bits) {
    // The precision is fixed before parsing, so the digits are rounded to the bits the caller
    // asked for and not to those of a double.
    MpReal value(0.0, bits);
    // mpfr_number_p turns down NaN and the infinities. A NaN has to stop here: it is neither less
    // than the low edge nor greater than the high one, so the range test in Exchange would let it
    // through.
    if (!value.Parse(typed.toStdString()) || !mpfr_number_p(value.get()))
        return std::nullopt;
    return value;
}

}  // namespace

CGoToDlg::CGoToDlg(const FractalParams& params, QWidget* parent)
    : CGoToDlg(DoubleCoordinateText, ReadDouble, false, parent) {
    // Exchange takes the first of each pair as the low edge, so x1 <= x2 and y1 <= y2 are
    // expected; with the pair reversed no number typed would be in range.
    m_reRange = {MpReal(params.x1, kDoubleBits), MpReal(params.x2, kDoubleBits)};
    m_imRange = {MpReal(params.y1, kDoubleBits), MpReal(params.y2, kDoubleBits)};
    // The centre as its 15 digits read back, as the field gives it when left as proposed.
    m_re = *ReadDouble(DoubleText((params.x2 + params.x1) * 0.5), kDoubleBits);
    // With y1 = -1 and y2 = 2 the proposal is 0.5. The optional is dereferenced untested, which
    // relies on ParseDouble reading whatever DoubleText writes.
    m_im = *ReadDouble(DoubleText((params.y2 + params.y1) * 0.5), kDoubleBits);
}

CGoToDlg::CGoToDlg(const DeepView& view, CoordinateText text, QWidget* parent)
    : CGoToDlg(std::move(text), ReadDecimal, true, parent) {
    m_re = view.centreRe;
    m_im = view.centreIm;
    // The edges exactly: a half extent of 53 bits beside the centre's bits.
    const auto edges = [&view](const MpReal& centre, FloatExp half) {
        // The 64 bits beyond the larger precision leave room for the sum of a centre and a much
        // smaller half extent. Exchange also reads typed numbers with this precision, taken from
        // the low edge.
        const mpfr_prec_t bits =
            std::max(centre.Bits(), DeepPrecisionBits(view.extent, view.width, view.height)) + 64;
        Range range{MpReal(0.0, bits), MpReal(0.0, bits)};
        MpReal offset(0.0, 64);
        offset.Set(half);
        mpfr_sub(range.low.get(), centre.get(), offset.get(), MPFR_RNDN);
        mpfr_add(range.high.get(), centre.get(), offset.get(), MPFR_RNDN);
        return range;
    };
    const FloatExp halfRe = view.extent * FloatExp(0.5);
    // The extent is the window's width, so the height follows from the image's proportions: at
    // 1600 × 900 the ratio is 0.5625, and halfIm is 0.5625 times halfRe. The conversions to double
    // keep the division from being an integer one.
    const FloatExp halfIm = halfRe * FloatExp(double(view.height) / double(view.width));
    m_reRange = edges(view.centreRe, halfRe);
    m_imRange = edges(view.centreIm, halfIm);
}

std::unique_ptr<CGoToDlg> GoToDialogOf(const FractalView& view, QWidget* parent) {
    if (!view.IsDeep())
        return std::make_unique<CGoToDlg>(view.Record(), parent);
    const DeepView& deep = view.Deep();
    // The width of one pixel in the plane, which DeepCoordinateText takes along with the
    // coordinate.
    const FloatExp pixel = deep.extent / FloatExp(double(deep.width));
    // pixel is captured by value because the dialog keeps the function after this call has
    // returned.
    return std::make_unique<CGoToDlg>(
        deep,
        [pixel](const MpReal& x) { return QString::fromStdString(DeepCoordinateText(x, pixel)); },
        parent);
}

// Builds the controls only. The points and ranges are still unset here, as the delegating
// constructors fill them once this one has finished, so no data exchange may run in this body.
CGoToDlg::CGoToDlg(CoordinateText text, Reader read, bool longNumbers, QWidget* parent)
    : CDialog(parent), m_text(std::move(text)), m_read(std::move(read)) {
    setWindowTitle(Zelvan::tr("Aller à"));
    QLabel* prompt = NewLabel(Zelvan::tr("Point à atteindre :"), this);
    SetDlgCtrlID(prompt, IDC_PROMPT);
    QLabel* z = NewLabel(QStringLiteral("z ="), this);
    m_pRe = NewEdit(this, IDC_RE);
    QLabel* timesI =
        NewLabel(longNumbers ? QStringLiteral("+ i ×") : QStringLiteral(" + i ×"), this);
    m_pIm = NewEdit(this, IDC_IM);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(prompt);
    if (longNumbers) {
        // Long numbers: the fields are wide, and the imaginary part goes under the real one.
        for (QLineEdit* edit : {m_pRe, m_pIm})
            edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
        auto* point = new QGridLayout;
        point->addWidget(z, 0, 0);
        point->addWidget(m_pRe, 0, 1);
        point->addWidget(timesI, 1, 0, Qt::AlignRight);
        point->addWidget(m_pIm, 1, 1);
        layout->addLayout(point);
    } else {
        layout->addLayout(NewRow({z, m_pRe, timesI, m_pIm}));
    }
    layout->addLayout(NewButtonRow(ButtonPlacement::Fill, {cancel, ok}));
}

void CGoToDlg::DoDataExchange(CDataExchange& dx) {
    // The real part is stored before the imaginary one is looked at. If the second is refused,
    // m_re may already hold the new number, so the pair counts only once the dialog is accepted.
    Exchange(dx, m_pRe, m_re, m_reRange);
    Exchange(dx, m_pIm, m_im, m_imRange);
}

void CGoToDlg::Exchange(CDataExchange& dx, QLineEdit* edit, MpReal& value, const Range& range) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        edit->setText(m_text(value));
        return;
    }
    QString typed = edit->text().trimmed();
    // "1,5" becomes "1.5" before both the comparison and the reading, so a proposal retyped with a
    // comma still counts as unchanged.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    // The proposal as it was written: a deep centre with all its bits, which the fewer
    // digits of its text could move off its pixel.
    if (typed == m_text(value))
        return;
    const std::optional<MpReal> parsed = m_read(typed, range.low.Bits());
    if (!parsed) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, QMessageBox::Warning);
        // Fail must not return: the lines below dereference parsed without another test.
        dx.Fail();
    }
    // Strict comparisons, so a number equal to an edge is accepted. MPFR compares exact values
    // even when the two precisions differ.
    if (mpfr_less_p(parsed->get(), range.low.get()) ||
        mpfr_greater_p(parsed->get(), range.high.get())) {
        AfxMessageBox(
            LoadString(AFX_IDP_PARSE_REAL_RANGE).arg(m_text(range.low), m_text(range.high)),
            QMessageBox::Warning);
        dx.Fail();
    }
    // Reached only by a number that was read and is in range; a refused one leaves value as it
    // was.
    value = *parsed;
}
