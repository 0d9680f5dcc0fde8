/*
 * Reads a point of a deep view as decimal text and accepts it only within the window.
 * DoDataExchange works out half the window's width and height and hands each coordinate to
 * Exchange, which writes the proposal on a fill and parses, checks and stores the text on a save.
 * The coordinates stay in MpReal, because a double could not tell apart the points of a very deep
 * window.
 */
#include "deep_go_to_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "framework_ids.h"
#include "message_box.h"
#include "string_table.h"

// Only the address of view is kept, so the view must outlive the dialog.
CDeepGoToDlg::CDeepGoToDlg(const DeepView& view, CoordinateText text, QWidget* parent)
    : CDialog(parent),
      m_re(view.centreRe),
      m_im(view.centreIm),
      m_pView(&view),
      m_text(std::move(text)) {
    setWindowTitle(QStringLiteral("Aller à"));
    QLabel* prompt = NewLabel(QStringLiteral("Point à atteindre :"), this);
    SetDlgCtrlID(prompt, IDC_PROMPT);
    QLabel* z = NewLabel(QStringLiteral("z ="), this);
    m_pRe = NewEdit(this, IDC_RE);
    QLabel* timesI = NewLabel(QStringLiteral("+ i ×"), this);
    m_pIm = NewEdit(this, IDC_IM);
    QPushButton* cancel = AddButton(QStringLiteral("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    // Long numbers: the fields are wide, and the imaginary part goes under the real one.
    for (QLineEdit* edit : {m_pRe, m_pIm})
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
    auto* point = new QGridLayout;
    point->addWidget(z, 0, 0);
    point->addWidget(m_pRe, 0, 1);
    point->addWidget(timesI, 1, 0, Qt::AlignRight);
    point->addWidget(m_pIm, 1, 1);
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(point);
    layout->addLayout(NewButtonRow(ButtonPlacement::Fill, {cancel, ok}));
}

void CDeepGoToDlg::DoDataExchange(CDataExchange& dx) {
    const DeepView& view = *m_pView;
    const FloatExp halfRe = view.extent * FloatExp(0.5);
    // Pixels are square, so the height follows from the image's shape: with an extent of 4 and 800
    // × 600 pixels, halfRe is 2 and halfIm is 1.5.
    const FloatExp halfIm = halfRe * FloatExp(double(view.height) / double(view.width));
    Exchange(dx, m_pRe, m_re, view.centreRe, halfRe);
    Exchange(dx, m_pIm, m_im, view.centreIm, halfIm);
}

void CDeepGoToDlg::Exchange(CDataExchange& dx, QLineEdit* edit, MpReal& value, const MpReal& centre,
                            FloatExp half) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        edit->setText(m_text(value));
        return;
    }
    // The edges exactly: a half extent of 53 bits beside the centre's bits.
    const mpfr_prec_t bits =
        std::max(centre.Bits(),
                 DeepPrecisionBits(m_pView->extent, m_pView->width, m_pView->height)) +
        64;
    // For example, a centre of 200 bits in a view that needs 180 gives edges of 264 bits.
    MpReal low(0.0, bits), high(0.0, bits), offset(0.0, 64);
    offset.Set(half);
    mpfr_sub(low.get(), centre.get(), offset.get(), MPFR_RNDN);
    mpfr_add(high.get(), centre.get(), offset.get(), MPFR_RNDN);
    QString typed = edit->text().trimmed();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    // The proposal as it was written: the centre with all its bits, which the fewer digits
    // of its text could move off its pixel.
    if (typed == m_text(value))
        return;
    MpReal parsed(0.0, bits);
    if (!parsed.Parse(typed.toStdString()) || !mpfr_number_p(parsed.get())) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, QMessageBox::Warning);
        dx.Fail();
    }
    if (mpfr_less_p(parsed.get(), low.get()) || mpfr_greater_p(parsed.get(), high.get())) {
        AfxMessageBox(LoadString(AFX_IDP_PARSE_REAL_RANGE).arg(m_text(low), m_text(high)),
                      QMessageBox::Warning);
        dx.Fail();
    }
    // Stored only now, so that refused text leaves the earlier point in place. This relies on
    // dx.Fail() not returning; otherwise a number outside the edges would still get here.
    value = parsed;
}
