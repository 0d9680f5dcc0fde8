#include "dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "data_exchange.h"
#include "mdi_frame.h"

namespace {

// The narrowest width at which a label that wraps shows its whole text within its height;
// 0 when no width does, for a text of more lines than its height holds.
int WrappedTextWidth(const QLabel* label) {
    const auto fits = [label](int width) {
        return label->heightForWidth(width) <= label->height();
    };
    int high = 1 << 16;  // wider than any screen: only the text's own line breaks are left
    if (!fits(high))
        return 0;
    int low = label->width();
    if (fits(low))
        return low;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

// The width that the text of a control needs; 0 for a control without one.
int TextWidth(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->wordWrap() ? WrappedTextWidth(label) : label->sizeHint().width();
    if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control))
        return control->sizeHint().width();
    if (auto* box = qobject_cast<QGroupBox*>(control))
        return box->minimumSizeHint().width();
    return 0;
}

}  // namespace

CDialog::CDialog(QWidget* parent) : QDialog(parent ? parent : AfxGetMainWnd()), m_units(this) {}

bool CDialog::UpdateData(bool saveAndValidate) {
    CDataExchange dx(saveAndValidate);
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure&) {
        return false;
    }
    return true;
}

QWidget* CDialog::GetDlgItem(int id) const {
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void CDialog::accept() {
    OnOK();
}

void CDialog::reject() {
    OnCancel();
}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true))
        EndDialog(Accepted);
}

void CDialog::OnCancel() {
    EndDialog(Rejected);
}

void CDialog::EndDialog(int result) {
    done(result);
}

void CDialog::SetTemplate(const QString& caption, int width, int height) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(m_units.Size(width, height));
}

void CDialog::Place(QWidget* control, int id, int x, int y, int width, int height) {
    if (id != 0)
        control->setObjectName(QString::number(id));
    m_units.Place(control, x, y, width, height);
    if (m_pMnemonicLabel && control->focusPolicy() != Qt::NoFocus) {
        m_pMnemonicLabel->setBuddy(control);
        m_pMnemonicLabel = nullptr;
    }
}

QLabel* CDialog::AddLabel(const QString& text, int id, int x, int y, int width, int height) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(label, id, x, y, width, height);
    if (text.contains(QLatin1Char('&')))
        m_pMnemonicLabel = label;
    return label;
}

QLineEdit* CDialog::AddEdit(int id, int x, int y, int width, int height) {
    auto* edit = new QLineEdit(this);
    Place(edit, id, x, y, width, height);
    return edit;
}

QLineEdit* CDialog::AddDigitsEdit(int id, int x, int y, int width, int height) {
    QLineEdit* edit = AddEdit(id, x, y, width, height);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

QRadioButton* CDialog::AddRadioButton(const QString& text, int id, int x, int y, int width,
                                      int height) {
    auto* button = new QRadioButton(text, this);
    Place(button, id, x, y, width, height);
    return button;
}

QCheckBox* CDialog::AddCheckBox(const QString& text, int id, int x, int y, int width, int height) {
    auto* box = new QCheckBox(text, this);
    Place(box, id, x, y, width, height);
    return box;
}

QGroupBox* CDialog::AddGroupBox(const QString& text, int x, int y, int width, int height) {
    // A frame behind the controls that follow it, as in a dialog template: they stay
    // children of the dialog.
    auto* box = new QGroupBox(text, this);
    box->setFocusPolicy(Qt::NoFocus);
    Place(box, 0, x, y, width, height);
    return box;
}

QPushButton* CDialog::AddButton(const QString& text, int id, int x, int y, int width, int height) {
    auto* button = new QPushButton(text, this);
    Place(button, id, x, y, width, height);
    if (id == IDOK) {
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &CDialog::accept);
    } else if (id == IDCANCEL) {
        connect(button, &QPushButton::clicked, this, &CDialog::reject);
    }
    return button;
}

void CDialog::FitTexts() {
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    double factor = 1.0;
    for (QWidget* control : controls) {
        if (control->width() > 0)
            factor = std::max(factor, double(TextWidth(control)) / control->width());
    }
    if (factor == 1.0)
        return;
    const auto across = [factor](int x) { return int(std::lround(x * factor)); };
    for (QWidget* control : controls) {
        const QRect r = control->geometry();
        const int left = across(r.left());
        control->setGeometry(left, r.top(), across(r.left() + r.width()) - left, r.height());
    }
    setFixedSize(across(width()), height());
}

void CDialog::FocusFirstField() {
    // The first field of the tab order, its text selected so that typing replaces it.
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() &&
            w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(w))
                edit->selectAll();
            return;
        }
    }
}

void CDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        const bool focusFirst = OnInitDialog();
        FitTexts();
        if (focusFirst)
            FocusFirstField();
    }
    QDialog::showEvent(event);
}
