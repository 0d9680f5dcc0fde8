#include "display_dlg.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>

#include "data_exchange.h"
#include "dialog_layout.h"
#include "translation.h"

namespace {

// A rounded side when it is one an image can have; nothing for a window whose aspect gives
// no size (equal real or imaginary parts).
std::optional<int> WholeSide(double rounded) {
    if (!(rounded >= 1.0 && rounded <= double(INT32_MAX)))
        return std::nullopt;
    return int(rounded);
}

// A size the handlers propose. The field the focus just reached keeps its text selected, so
// that typing still replaces it.
void SetSideText(QLineEdit* edit, int side) {
    const QString text = QString::number(side);
    if (edit->text() == text)
        return;
    const bool selected = edit->hasSelectedText() && edit->selectedText() == edit->text();
    edit->setText(text);
    if (selected)
        edit->selectAll();
}

}  // namespace

CDisplayDlg::CDisplayDlg(FractalParams& params, QWidget* parent)
    : CDialog(parent),
      m_x1(params.x1),
      m_y1(params.y1),
      m_x2(params.x2),
      m_y2(params.y2),
      m_nWidth(params.width),
      m_nHeight(params.height),
      m_pParams(&params) {
    setWindowTitle(Zelvan::tr("Paramètres d'affichage"));
    auto* windowBox = new QGroupBox(Zelvan::tr("Fenêtre de visualisation (de z1 à z2)"), this);
    QLabel* z1 = NewLabel(QStringLiteral("z&1 ="), windowBox);
    m_pX1 = NewEdit(windowBox, IDC_X1);
    z1->setBuddy(m_pX1);
    QLabel* timesI1 = NewLabel(QStringLiteral(" + i ×"), windowBox);
    m_pY1 = NewEdit(windowBox, IDC_Y1);
    QLabel* z2 = NewLabel(QStringLiteral("z&2 ="), windowBox);
    m_pX2 = NewEdit(windowBox, IDC_X2);
    z2->setBuddy(m_pX2);
    QLabel* timesI2 = NewLabel(QStringLiteral(" + i ×"), windowBox);
    m_pY2 = NewEdit(windowBox, IDC_Y2);
    m_pSizeBox = new QGroupBox(Zelvan::tr("&Dimensions de l'image"), this);
    m_pWidth = NewEdit(m_pSizeBox, IDC_WIDTH);
    QLabel* times = NewLabel(QStringLiteral("×"), m_pSizeBox);
    m_pHeight = NewEdit(m_pSizeBox, IDC_HEIGHT);
    QLabel* pixels = NewLabel(Zelvan::tr("pixels"), m_pSizeBox);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    auto* corners = new QGridLayout(windowBox);
    QWidget* const rows[2][4] = {{z1, m_pX1, timesI1, m_pY1}, {z2, m_pX2, timesI2, m_pY2}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            corners->addWidget(rows[row][column], row, column);
    }
    m_pSizeBox->setLayout(NewRow({m_pWidth, times, m_pHeight, pixels}));
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(windowBox);
    layout->addWidget(m_pSizeBox);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));

    // The group box's mnemonic goes to the field after it, the width, wherever the focus
    // was in the box before.
    m_pSizeBox->installEventFilter(this);
    // A click on Annuler leaves the field without checking it: the dialog is going away.
    cancel->setFocusPolicy(Qt::TabFocus);
    m_focusChanged = connect(qApp, &QApplication::focusChanged, this, &CDisplayDlg::OnFocusChanged);
}

CDisplayDlg::~CDisplayDlg() {
    // The focus moves while the widgets below are destroyed; this part is gone by then.
    disconnect(m_focusChanged);
}

void CDisplayDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_pX1, m_x1);
    DDV_MinMaxDouble(dx, m_x1, -2.0, 2.0);
    DDX_Text(dx, m_pY1, m_y1);
    DDV_MinMaxDouble(dx, m_y1, -2.0, 2.0);
    DDX_Text(dx, m_pX2, m_x2);
    DDV_MinMaxDouble(dx, m_x2, -2.0, 2.0);
    DDX_Text(dx, m_pY2, m_y2);
    DDV_MinMaxDouble(dx, m_y2, -2.0, 2.0);
    // A side of 0 would make an image of no pixels.
    DDX_Text(dx, m_pWidth, m_nWidth);
    DDV_MinMaxInt(dx, m_nWidth, 1, kMaxShapedSide);
    DDX_Text(dx, m_pHeight, m_nHeight);
    DDV_MinMaxInt(dx, m_nHeight, 1, kMaxShapedSide);
    if (dx.m_bSaveAndValidate && m_bCheckCorners) {
        // An empty window: refused without a message, at the coordinate that repeats.
        if (m_x1 == m_x2) {
            dx.PrepareCtrl(m_pX1);
            dx.Fail();
        }
        if (m_y1 == m_y2) {
            dx.PrepareCtrl(m_pY1);
            dx.Fail();
        }
    }
}

void CDisplayDlg::OnOK() {
    m_bBusy = true;
    const bool valid = SaveFields();
    m_bBusy = false;
    if (!valid)
        return;
    m_pParams->x1 = m_x1;
    m_pParams->y1 = m_y1;
    m_pParams->x2 = m_x2;
    m_pParams->y2 = m_y2;
    m_pParams->width = m_nWidth;
    m_pParams->height = m_nHeight;
    EndDialog(Accepted);
}

bool CDisplayDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pSizeBox && event->type() == QEvent::Shortcut) {
        m_pWidth->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return CDialog::eventFilter(watched, event);
}

void CDisplayDlg::OnFocusChanged(QWidget* old, QWidget* now) {
    // Only a move to another control of this dialog leaves a field: a message box or the
    // dialog closing takes the focus away without the user leaving it.
    if (m_bBusy || !now || !isAncestorOf(now))
        return;
    m_bBusy = true;
    if (old == m_pX1 || old == m_pY1 || old == m_pX2 || old == m_pY2)
        OnKillFocusWindow();
    else if (old == m_pWidth || old == m_pHeight)
        OnKillFocusSize(static_cast<QLineEdit*>(old));
    m_bBusy = false;
}

bool CDisplayDlg::SaveFields() {
    const auto before = std::tuple(m_x1, m_y1, m_x2, m_y2, m_nWidth, m_nHeight);
    if (UpdateData(true))
        return true;
    std::tie(m_x1, m_y1, m_x2, m_y2, m_nWidth, m_nHeight) = before;
    return false;
}

bool CDisplayDlg::SaveWhileLeaving() {
    m_bCheckCorners = false;
    const bool valid = SaveFields();
    // Also after a refused field, which ends the exchange early: OK still refuses equal
    // corners.
    m_bCheckCorners = true;
    return valid;
}

void CDisplayDlg::OnKillFocusWindow() {
    if (!SaveWhileLeaving())
        return;
    const double a = std::fabs((m_y2 - m_y1) / (m_x2 - m_x1));
    const double n = double(int64_t(m_nWidth) * int64_t(m_nHeight));
    const ImageSides sides = SidesOfAspect(n, a);
    const std::optional<int> width = WholeSide(sides.width);
    const std::optional<int> height = WholeSide(sides.height);
    if (!width || !height || *width > kMaxShapedSide || *height > kMaxShapedSide)
        return;
    SetSideText(m_pWidth, *width);
    SetSideText(m_pHeight, *height);
}

void CDisplayDlg::OnKillFocusSize(QLineEdit* left) {
    // The pixel budget of the size before this edit, not of the text just typed.
    const double n = double(int64_t(m_nWidth) * int64_t(m_nHeight));
    if (!SaveWhileLeaving()) {
        left->setFocus(Qt::OtherFocusReason);
        return;
    }
    const double a = std::fabs((m_y2 - m_y1) / (m_x2 - m_x1));
    if (left == m_pWidth) {
        if (const std::optional<int> height = WholeSide(std::floor(std::sqrt(a * n) + 0.5)))
            SetSideText(m_pHeight, *height);
    } else {
        if (const std::optional<int> width = WholeSide(std::floor(std::sqrt(n / a) + 0.5)))
            SetSideText(m_pWidth, *width);
    }
}
