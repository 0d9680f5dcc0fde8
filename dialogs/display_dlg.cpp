#include "display_dlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <cstdint>
#include <optional>

#include "data_exchange.h"

namespace {

constexpr int kMaxSide = 2000;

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
    SetTemplate(QStringLiteral("Paramètres d'affichage"), 177, 134);
    AddGroupBox(QStringLiteral("Fenêtre de visualisation (de z1 à z2)"), 7, 7, 163, 49);
    QLabel* z1 = AddLabel(QStringLiteral("z&1 ="), 0, 15, 23, 14, 8);
    m_pX1 = AddEdit(1010, 33, 21, 56, 12);
    z1->setBuddy(m_pX1);
    AddLabel(QStringLiteral(" + i ×"), 0, 89, 23, 16, 8);
    m_pY1 = AddEdit(1011, 107, 21, 56, 12);
    QLabel* z2 = AddLabel(QStringLiteral("z&2 ="), 0, 15, 39, 14, 8);
    m_pX2 = AddEdit(1012, 33, 37, 56, 12);
    z2->setBuddy(m_pX2);
    AddLabel(QStringLiteral(" + i ×"), 0, 89, 39, 16, 8);
    m_pY2 = AddEdit(1013, 107, 37, 56, 12);
    m_pSizeBox = AddGroupBox(QStringLiteral("&Dimensions de l'image"), 7, 63, 163, 35);
    m_pWidth = AddEdit(1003, 14, 77, 49, 12);
    AddLabel(QStringLiteral("×"), 0, 65, 79, 8, 8);
    m_pHeight = AddEdit(1004, 70, 77, 49, 12);
    AddLabel(QStringLiteral("pixels"), 0, 126, 79, 18, 8);
    QPushButton* cancel = AddButton(QStringLiteral("Annuler"), IDCANCEL, 51, 112, 56, 14);
    AddButton(QStringLiteral("OK"), IDOK, 112, 112, 58, 14);

    // The group box's mnemonic goes to the field after it, the width.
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
    DDV_MinMaxInt(dx, m_nWidth, 1, kMaxSide);
    DDX_Text(dx, m_pHeight, m_nHeight);
    DDV_MinMaxInt(dx, m_nHeight, 1, kMaxSide);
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
    const bool valid = UpdateData(true);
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

bool CDisplayDlg::UpdateWhileLeaving() {
    m_bCheckCorners = false;
    const bool valid = UpdateData(true);
    // Also after a refused field, which ends the exchange early: OK still refuses equal
    // corners.
    m_bCheckCorners = true;
    return valid;
}

void CDisplayDlg::OnKillFocusWindow() {
    if (!UpdateWhileLeaving())
        return;
    const double a = std::fabs((m_y2 - m_y1) / (m_x2 - m_x1));
    const double n = double(int64_t(m_nWidth) * int64_t(m_nHeight));
    const ImageSides sides = SidesOfAspect(n, a);
    const std::optional<int> width = WholeSide(sides.width);
    const std::optional<int> height = WholeSide(sides.height);
    if (!width || !height || *width > kMaxSide || *height > kMaxSide)
        return;
    SetSideText(m_pWidth, *width);
    SetSideText(m_pHeight, *height);
}

void CDisplayDlg::OnKillFocusSize(QLineEdit* left) {
    // The pixel budget of the size before this edit, not of the text just typed.
    const double n = double(int64_t(m_nWidth) * int64_t(m_nHeight));
    if (!UpdateWhileLeaving()) {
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
