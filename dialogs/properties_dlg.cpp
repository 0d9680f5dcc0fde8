#include "properties_dlg.h"

#include <QLabel>

CPropertiesDlg::CPropertiesDlg(const FractalParams& params, QWidget* parent)
    : CDialog(parent), m_pParams(&params) {
    SetTemplate(QStringLiteral("Propriétés"), 195, 101);
    AddLabel(QStringLiteral("Dimensions :"), 0, 7, 7, 41, 8);
    AddLabel(QString(), 1006, 91, 7, 98, 8);
    AddLabel(QStringLiteral("Fenêtre de visualisation :"), 0, 7, 21, 79, 8);
    AddLabel(QString(), 1007, 91, 21, 98, 8);
    AddLabel(QString(), 1009, 7, 35, 182, 35)->setWordWrap(true);
    AddButton(QStringLiteral("Fermer"), IDOK, 72, 81, 50, 14);
}

bool CPropertiesDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const FractalParams& p = *m_pParams;
    auto label = [this](int id) { return static_cast<QLabel*>(GetDlgItem(id)); };
    label(1006)->setText(QStringLiteral("%1 × %2 pixels").arg(p.width).arg(p.height));
    label(1007)->setText(
        QStringLiteral("%1 à %2").arg(QString::fromStdString(ComplexText(p.x1, p.y1)),
                                      QString::fromStdString(ComplexText(p.x2, p.y2))));
    const QString degree = QString::number(Exponent(p));
    const QString suffix = QString::fromStdString(ExponentText(p));
    QString text;
    if (p.isJulia) {
        text = QStringLiteral(
                   "Julia de degré %1 et de déterminant c = %2\nz(0)     = v\n"
                   "z(n+1) = z(n)%3 + c")
                   .arg(degree, QString::fromStdString(ComplexText(p.juliaRe, p.juliaIm)), suffix);
    } else {
        text = QStringLiteral(
                   "Ensemble de Mandelbrot de degré %1\nz(0)     = 0\n"
                   "z(n+1) = z(n)%2 + v")
                   .arg(degree, suffix);
    }
    text += QStringLiteral("\nv affixe du point dont z est la suite");
    label(1009)->setText(text);
    return true;
}
