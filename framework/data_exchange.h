#pragma once

#include <QString>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;
class QWidget;

// One exchange between a dialog's controls and its members, in one direction: filling the
// controls from the members, or saving the controls into the members and validating them.
// The exchange functions below run in the order a dialog lists them; the first field that
// does not parse or is out of range is reported with the framework's message, gets the
// focus with its text selected, and ends the exchange (Fail).
class CDataExchange {
  public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // The control that the following checks are about.
    void PrepareCtrl(QWidget* control) { m_pLastControl = control; }
    // Focuses the last prepared control (an edit with its text selected) and ends the
    // exchange; the caller has shown its message, if any.
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;

  private:
    QWidget* m_pLastControl = nullptr;
};

// Thrown by Fail and caught where the exchange started (CDialog::UpdateData).
struct DataExchangeFailure {};

// Signed decimal integer.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, int& value);
// Written with 15 significant digits in the C locale (exponents with three digits, 1e-005);
// read as a decimal number with a point or a comma.
void DDX_Text(CDataExchange& dx, QLineEdit* edit, double& value);
// The index of the checked button of group (the ids given to addButton), -1 for none.
void DDX_Radio(CDataExchange& dx, QButtonGroup* group, int& value);
void DDX_Check(CDataExchange& dx, QAbstractButton* box, bool& value);

// Inclusive ranges, checked on saving only, about the control of the exchange before.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minValue, int maxValue);
void DDV_MinMaxDouble(CDataExchange& dx, double value, double minValue, double maxValue);

// How the edit exchanges write and read numbers; nullopt for a text that is not one.
QString DoubleText(double value);
std::optional<int> ParseInteger(const QString& text);
std::optional<double> ParseDouble(const QString& text);
