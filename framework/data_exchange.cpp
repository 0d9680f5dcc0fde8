/*
 * Moves values between dialog controls and variables and validates them on the way back. Each DDX
 * function first registers its control with PrepareCtrl, then fills or reads it depending on
 * m_bSaveAndValidate; a DDV function that follows checks the value just read. A bad field shows
 * its message and calls Fail, whose exception skips the rest of the exchange. Fields already saved
 * by then keep their new values.
 */
#include "data_exchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework_ids.h"
#include "message_box.h"
#include "string_table.h"

void CDataExchange::Fail() {
    if (m_pLastControl) {
        // The message box that was just shown took the activation; it comes back here.
        m_pLastControl->activateWindow();
        m_pLastControl->setFocus(Qt::OtherFocusReason);
        // Null for controls other than edits, which just get the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(m_pLastControl))
            edit->selectAll();
    }
    throw DataExchangeFailure{};
}

namespace {

// The text between the blanks, without a leading plus sign (from_chars takes a minus only).
std::string NumberText(const QString& text) {
    std::string s = text.trimmed().toStdString();
    // The sign is dropped only before something that is not a sign. "+5" becomes "5", but "+-5"
    // keeps its plus and is refused later instead of being read as -5.
    if (s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-')
        s.erase(0, 1);
    return s;
}

}  // namespace

std::optional<int> ParseInteger(const QString& text) {
    const std::string s = NumberText(text);
    const char* end = s.data() + s.size();
    int value = 0;
    const auto [stop, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be used up: "12a" stops early, an empty text has no number and
    // "3000000000" does not fit in an int. All three give nullopt.
    if (ec != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const QString& text) {
    // A French keyboard's keypad types a comma: it is taken as the decimal point.
    std::string s = NumberText(text);
    // Commas do not group thousands: "1,5" is 1.5, while "1,234.5" becomes "1.234.5", stops at the
    // second point and is refused.
    std::replace(s.begin(), s.end(), ',', '.');
    const char* end = s.data() + s.size();
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(s.data(), end, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", so these are turned away by the isfinite test.
    if (ec != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString DoubleText(double value) {
    char buf[64];
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3.
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    if (ec != std::errc())
        return QStringLiteral("?");
    // The exponent takes three digits at least: "1e-05" is written "1e-005".
    const char* e = std::find(buf, end, 'e');
    QString text = QString::fromLatin1(buf, e - buf);
    if (e != end) {
        // Copies the "e" and its sign, then pads the digits: 1e+20 becomes "1e+020", and 1e+100
        // stays as it is.
        text += QLatin1String(e, 2);
        for (auto digits = end - (e + 2); digits < 3; ++digits)
            text += QLatin1Char('0');
        text += QLatin1String(e + 2, end - (e + 2));
    }
    return text;
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        edit->setText(QString::number(value));
        return;
    }
    const std::optional<int> parsed = ParseInteger(edit->text());
    if (!parsed) {
        // Shown before Fail, which then takes the focus back from the message box. Fail does not
        // return, so parsed holds a number below and value is untouched on failure.
        AfxMessageBox(AFX_IDP_PARSE_INT, QMessageBox::Warning);
        dx.Fail();
    }
    value = *parsed;
}

void DDX_Text(CDataExchange& dx, QLineEdit* edit, double& value) {
    dx.PrepareCtrl(edit);
    if (!dx.m_bSaveAndValidate) {
        // Saving reads this text back, so even an untouched field may change its value to 15
        // digits: one third comes back as 0.333333333333333.
        edit->setText(DoubleText(value));
        return;
    }
    const std::optional<double> parsed = ParseDouble(edit->text());
    if (!parsed) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, QMessageBox::Warning);
        dx.Fail();
    }
    value = *parsed;
}

// A group of radio buttons is one stop of the tab order, at its checked button.
static void SetGroupTabStop(QButtonGroup* group) {
    QAbstractButton* checked = group->checkedButton();
    for (QAbstractButton* button : group->buttons()) {
        // With no button checked, all of them take the tab key, or the group could not be reached
        // from the keyboard. Only the tab bit changes; focus by click is kept as it was.
        const bool stop = !checked || button == checked;
        button->setFocusPolicy(stop ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
    }
}

void DDX_Radio(CDataExchange& dx, QButtonGroup* group, int& value) {
    const QList<QAbstractButton*> buttons = group->buttons();
    // value(0) gives null for an empty group instead of reading past the list.
    dx.PrepareCtrl(buttons.value(0));
    if (dx.m_bSaveAndValidate) {
        value = group->checkedId();
        return;
    }
    // An exclusive group keeps one button checked; -1 unchecks them all.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* button : buttons)
        button->setChecked(group->id(button) == value);
    group->setExclusive(exclusive);
    // Called directly because the connection below does not exist on the first fill, and no toggle
    // comes when the right button was already checked.
    SetGroupTabStop(group);
    // The stop follows the checked button when a click or a handler moves it.
    if (!group->property("tabStopFollows").toBool()) {
        // The property marks the group as connected, so that filling the dialog again does not add
        // a second connection.
        group->setProperty("tabStopFollows", true);
        QObject::connect(group, &QButtonGroup::buttonToggled, group,
                         [group] { SetGroupTabStop(group); });
    }
}

void DDX_Check(CDataExchange& dx, QAbstractButton* box, bool& value) {
    dx.PrepareCtrl(box);
    if (dx.m_bSaveAndValidate)
        value = box->isChecked();
    else
        box->setChecked(value);
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue) {
    // Both limits are allowed: for 1 to 100, 100 passes and 0 fails. The variable already holds
    // the refused value, as the DDX function stored it before this check.
    if (!dx.m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    AfxMessageBox(LoadString(AFX_IDP_PARSE_INT_RANGE)
                      .arg(QString::number(minValue), QString::number(maxValue)),
                  QMessageBox::Warning);
    dx.Fail();
}

void DDV_MinMaxDouble(CDataExchange& dx, double value, double minValue, double maxValue) {
    if (!dx.m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    // The limits are written the way the fields show numbers.
    AfxMessageBox(
        LoadString(AFX_IDP_PARSE_REAL_RANGE).arg(DoubleText(minValue), DoubleText(maxValue)),
        QMessageBox::Warning);
    dx.Fail();
}
