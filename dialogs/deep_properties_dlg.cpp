/*
 * Builds a summary whose contents are fixed when it is constructed. The centre, width and constant
 * arrive as finished text, while the image size and the limit are formatted here and the
 * recurrence comes from RecurrenceText. The controls are made first, in tab order, then set out in
 * a grid with the recurrence below. The class keeps none of these values, so a changed view needs
 * a new dialog.
 */
#include "deep_properties_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialog_layout.h"
#include "properties_dlg.h"
#include "translation.h"

CDeepPropertiesDlg::CDeepPropertiesDlg(const FractalParams& params, const QString& re,
                                       const QString& im, const QString& extent, uint32_t limit,
                                       const QString& constant, QWidget* parent)
    : CDialog(parent) {
    setWindowTitle(Zelvan::tr("Propriétés"));
    QLabel* sizeName = NewLabel(Zelvan::tr("Dimensions :"), this);
    QLabel* size =
        NewLabel(Zelvan::tr("%1 × %2 pixels").arg(params.width).arg(params.height), this);
    SetDlgCtrlID(size, IDC_SIZE);
    QLabel* centreName = NewLabel(Zelvan::tr("Centre :"), this);
    QLineEdit* centreRe = NewEdit(this, IDC_CENTRE_RE);
    centreRe->setText(re);
    QLabel* timesI = NewLabel(QStringLiteral("+ i ×"), this);
    QLineEdit* centreIm = NewEdit(this, IDC_CENTRE_IM);
    centreIm->setText(im);
    QLabel* extentName = NewLabel(Zelvan::tr("Largeur :"), this);
    QLabel* width = NewLabel(extent, this);
    SetDlgCtrlID(width, IDC_EXTENT);
    QLabel* limitName = NewLabel(Zelvan::tr("Limite d'itérations :"), this);
    QLabel* limitText = NewLabel(QString::number(limit), this);
    SetDlgCtrlID(limitText, IDC_LIMIT);
    QLabel* recurrence = NewWrappedLabel(RecurrenceText(params, constant), this);
    SetDlgCtrlID(recurrence, IDC_RECURRENCE);
    // The only button carries IDOK, since there is nothing to cancel.
    QPushButton* close = AddButton(Zelvan::tr("Fermer"), IDOK);

    // The digits of a deep centre may be many: they scroll in fields that can be read and
    // copied but not changed. The focus starts on Fermer, as in the properties of records.
    for (QLineEdit* edit : {centreRe, centreIm}) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);
        // setText leaves the cursor at the end, where a number longer than the field would show
        // its last digits; from position 0 the sign and the leading digits are seen first.
        edit->setCursorPosition(0);
    }
    width->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* summary = new QGridLayout;
    // Names on the left, values on the right. For a new row, the array size, the loop bound and
    // the grid row of the recurrence, now 5, must change together.
    QWidget* const rows[5][2] = {{sizeName, size},
                                 {centreName, centreRe},
                                 {timesI, centreIm},
                                 {extentName, width},
                                 {limitName, limitText}};
    for (int row = 0; row < 5; ++row) {
        summary->addWidget(rows[row][0], row, 0);
        summary->addWidget(rows[row][1], row, 1);
    }
    summary->addWidget(recurrence, 5, 0, 1, 2);
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(summary);
    layout->addLayout(NewButtonRow(ButtonPlacement::Centre, {close}));
}
