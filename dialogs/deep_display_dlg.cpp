#include "deep_display_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "fractal_params.h"
#include "framework_ids.h"
#include "message_box.h"
#include "mp_real.h"
#include "string_table.h"
#include "translation.h"

namespace {

// A decimal number of any length, kept as its text with a point (a comma is taken as one)
// and without blanks; value is the number, for the range checks.
void DDX_Decimal(CDataExchange& dx, QLineEdit* edit, QString& text, MpReal& value) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        edit->setText(text);
        return;
    }
    QString typed = edit->text().trimmed();
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    // Bits for every digit typed, so that the range checks see them all.
    MpReal parsed(mpfr_prec_t(64 + 4 * typed.size()));
    if (!parsed.Parse(typed.toStdString()) || !mpfr_number_p(parsed.get())) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, QMessageBox::Warning);
        dx.Fail();
    }
    text = typed;
    value = parsed;
}

}  // namespace

CDeepDisplayDlg::CDeepDisplayDlg(const QString& re, const QString& im, const QString& extent,
                                 int width, int height, QWidget* parent)
    : CDialog(parent),
      m_strRe(re),
      m_strIm(im),
      m_strExtent(extent),
      m_nWidth(width),
      m_nHeight(height) {
    setWindowTitle(Zelvan::tr("Paramètres d'affichage"));
    auto* windowBox =
        new QGroupBox(Zelvan::tr("Fenêtre de visualisation (centre et largeur)"), this);
    QLabel* centre = NewLabel(Zelvan::tr("&Centre :"), windowBox);
    m_pRe = NewEdit(windowBox, IDC_CENTRE_RE);
    centre->setBuddy(m_pRe);
    QLabel* timesI = NewLabel(QStringLiteral("+ i ×"), windowBox);
    m_pIm = NewEdit(windowBox, IDC_CENTRE_IM);
    QLabel* extentName = NewLabel(Zelvan::tr("&Largeur :"), windowBox);
    m_pExtent = NewEdit(windowBox, IDC_EXTENT);
    extentName->setBuddy(m_pExtent);
    auto* sizeBox = new QGroupBox(Zelvan::tr("&Dimensions de l'image"), this);
    m_pWidth = NewDigitsEdit(sizeBox, IDC_WIDTH);
    QLabel* times = NewLabel(QStringLiteral("×"), sizeBox);
    m_pHeight = NewDigitsEdit(sizeBox, IDC_HEIGHT);
    QLabel* pixels = NewLabel(Zelvan::tr("pixels"), sizeBox);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    // Long numbers: the fields are wide, and the imaginary part goes under the real one.
    for (QLineEdit* edit : {m_pRe, m_pIm, m_pExtent})
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
    // The sides have four digits.
    for (QLineEdit* edit : {m_pWidth, m_pHeight})
        edit->setMaximumWidth(edit->fontMetrics().averageCharWidth() * 10);
    auto* fields = new QGridLayout(windowBox);
    fields->addWidget(centre, 0, 0);
    fields->addWidget(m_pRe, 0, 1);
    fields->addWidget(timesI, 1, 0, Qt::AlignRight);
    fields->addWidget(m_pIm, 1, 1);
    fields->addWidget(extentName, 2, 0);
    fields->addWidget(m_pExtent, 2, 1);
    sizeBox->setLayout(NewRow({m_pWidth, times, m_pHeight, pixels}));
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(windowBox);
    layout->addWidget(sizeBox);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));
}

void CDeepDisplayDlg::DoDataExchange(CDataExchange& dx) {
    // The ranges in full precision: a coordinate a little past 2 is refused, though its
    // double is 2.
    auto refuse = [&dx](const QString& message) {
        AfxMessageBox(message, QMessageBox::Warning);
        dx.Fail();
    };
    const QString plane =
        LoadString(AFX_IDP_PARSE_REAL_RANGE).arg(DoubleText(-2.0), DoubleText(2.0));
    MpReal value(64);
    DDX_Decimal(dx, m_pRe, m_strRe, value);
    if (dx.m_bSaveAndValidate && mpfr_cmpabs_ui(value.get(), 2) > 0)
        refuse(plane);
    DDX_Decimal(dx, m_pIm, m_strIm, value);
    if (dx.m_bSaveAndValidate && mpfr_cmpabs_ui(value.get(), 2) > 0)
        refuse(plane);
    DDX_Decimal(dx, m_pExtent, m_strExtent, value);
    // Below the narrowest width a file keeps, a view could not be saved.
    MpReal narrowest(64);
    narrowest.Parse("1e-30000");
    if (dx.m_bSaveAndValidate &&
        !(mpfr_cmp(value.get(), narrowest.get()) >= 0 && mpfr_cmp_ui(value.get(), 4) <= 0))
        refuse(Zelvan::tr("Tapez une largeur comprise entre 1e-30000 et 4."));
    DDX_Text(dx, m_pWidth, m_nWidth);
    DDV_MinMaxInt(dx, m_nWidth, 1, kMaxShapedSide);
    DDX_Text(dx, m_pHeight, m_nHeight);
    DDV_MinMaxInt(dx, m_nHeight, 1, kMaxShapedSide);
}
