/*
 * Describes a fractal record in words: its size, the corners of its window and its recurrence.
 * RecurrenceText is a free function that needs no dialog; the dialog calls it for its last text.
 * The constructor creates empty labels with control ids, and OnInitDialog finds them by id and
 * fills them from the record.
 */
#include "properties_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "dialog_layout.h"
#include "translation.h"

QString RecurrenceText(const FractalParams& p, const QString& constant) {
    const QString degree = QString::number(p.exponent);
    const QString suffix = QString::fromStdString(ExponentText(p));
    QString text;
    if (p.isJulia) {
        // The three values go in with a single arg call, which replaces all the markers in one
        // pass. Chained calls would search the inserted text again, and a % sequence in it could
        // be taken for a marker.
        text =
            Zelvan::tr(
                "Julia de degré %1 et de déterminant c = %2\nz(0)     = v\n"
                "z(n+1) = z(n)%3 + c")
                .arg(degree,
                     constant.isEmpty() ? QString::fromStdString(ComplexText(p.juliaRe, p.juliaIm))
                                        : constant,
                     suffix);
    } else {
        text = Zelvan::tr(
                   "Ensemble de Mandelbrot de degré %1\nz(0)     = 0\n"
                   "z(n+1) = z(n)%2 + v")
                   .arg(degree, suffix);
    }
    text += Zelvan::tr("\nv affixe du point dont z est la suite");
    return text;
}

CPropertiesDlg::CPropertiesDlg(const FractalParams& params, QWidget* parent)
    : CDialog(parent), m_pParams(&params) {
    setWindowTitle(Zelvan::tr("Propriétés"));
    QLabel* sizeName = NewLabel(Zelvan::tr("Dimensions :"), this);
    QLabel* size = NewLabel(QString(), this);
    SetDlgCtrlID(size, IDC_SIZE);
    QLabel* windowName = NewLabel(Zelvan::tr("Fenêtre de visualisation :"), this);
    QLabel* window = NewLabel(QString(), this);
    SetDlgCtrlID(window, IDC_WINDOW);
    QLabel* recurrence = NewWrappedLabel(QString(), this);
    SetDlgCtrlID(recurrence, IDC_RECURRENCE);
    QPushButton* close = AddButton(Zelvan::tr("Fermer"), IDOK);

    auto* summary = new QGridLayout;
    summary->addWidget(sizeName, 0, 0);
    summary->addWidget(size, 0, 1);
    summary->addWidget(windowName, 1, 0);
    summary->addWidget(window, 1, 1);
    // Spans both columns, as the recurrence has no name beside it and its lines are long.
    summary->addWidget(recurrence, 2, 0, 1, 2);
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(summary);
    layout->addLayout(NewButtonRow(ButtonPlacement::Centre, {close}));
}

bool CPropertiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const FractalParams& p = *m_pParams;
    // The cast is unchecked: each id passed has to be one the constructor gave to a QLabel.
    auto label = [this](int id) { return static_cast<QLabel*>(GetDlgItem(id)); };
    label(IDC_SIZE)->setText(Zelvan::tr("%1 × %2 pixels").arg(p.width).arg(p.height));
    // Two opposite corners of the window, x1 + i y1 and x2 + i y2, each written as one complex
    // number.
    label(IDC_WINDOW)
        ->setText(Zelvan::tr("%1 à %2").arg(QString::fromStdString(ComplexText(p.x1, p.y1)),
                                            QString::fromStdString(ComplexText(p.x2, p.y2))));
    // No constant is passed, so a Julia set shows the one in the record, juliaRe and juliaIm.
    label(IDC_RECURRENCE)->setText(RecurrenceText(p));
    return true;
}
