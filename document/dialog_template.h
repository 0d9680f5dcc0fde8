#pragma once

#include <QString>

#include "dialog_units.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Builds a dialog from its template: a fixed size and controls placed in dialog units, in
// template order, which is also the tab order. A control with an id can be found again with
// GetDlgItem; buttons 1 and 2 are OK and Cancel. A label's mnemonic moves the focus to the
// control that follows it.
class DialogTemplate {
  public:
    DialogTemplate(QDialog* dialog, const char* caption, int width, int height);

    QLabel* Label(int id, const char* text, int x, int y, int width, int height);
    QLineEdit* Edit(int id, bool digitsOnly, int x, int y, int width, int height);
    QGroupBox* GroupBox(const char* text, int x, int y, int width, int height);
    QRadioButton* Radio(int id, const char* text, int x, int y, int width, int height);
    QCheckBox* CheckBox(int id, const char* text, int x, int y, int width, int height);
    // Button 1 accepts the dialog, button 2 rejects it, whatever their texts.
    QPushButton* Button(int id, const char* text, bool isDefault, int x, int y, int width,
                        int height);
    // Any other control, made by the caller with the dialog as its parent.
    void Place(QWidget* control, int id, int x, int y, int width, int height);

  private:
    QDialog* m_pDialog;
    DialogUnits m_units;
    QLabel* m_pPendingLabel = nullptr;
};

// The control of the given id in dialog, or null.
QWidget* GetDlgItem(const QWidget* dialog, int id);
