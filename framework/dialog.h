#pragma once

#include <QDialog>

#include "dialog_units.h"

class CDataExchange;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Control ids of the OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// A dialog whose members are exchanged with its controls: before it shows, OnInitDialog
// fills the controls; OK saves and validates them and closes the dialog only when every
// field is right. Modal with exec(), which gives Accepted for OK, Rejected for Cancel, Escape
// and the close box; modeless with show().
class CDialog : public QDialog {
    Q_OBJECT
  public:
    // Without a parent the dialog belongs to the main window.
    explicit CDialog(QWidget* parent = nullptr);

    // Fills the controls (false) or saves and validates them (true). False when a field was
    // refused: it has been reported and has the focus.
    bool UpdateData(bool saveAndValidate = true);
    // The control that was given id.
    QWidget* GetDlgItem(int id) const;

    // Everything that accepts the dialog (the OK button, Enter) goes through OnOK, and
    // everything that rejects it (the Cancel button, Escape, the close box) through OnCancel.
    void accept() override;
    void reject() override;

  protected:
    virtual void DoDataExchange(CDataExchange& dx);
    // Fills the controls. True gives the focus to the first field of the tab order.
    virtual bool OnInitDialog();
    // Saves and validates; closes with Accepted when that succeeds.
    virtual void OnOK();
    // Closes with Rejected.
    virtual void OnCancel();
    void EndDialog(int result);

    // The template: caption and size, then the controls in tab order, placed in dialog
    // units. Id 0 is a control nobody asks for. A label's mnemonic moves the focus to the
    // control after it that takes the focus.
    void SetTemplate(const QString& caption, int width, int height);
    QLabel* AddLabel(const QString& text, int id, int x, int y, int width, int height);
    QLineEdit* AddEdit(int id, int x, int y, int width, int height);
    // An edit that takes digits alone.
    QLineEdit* AddDigitsEdit(int id, int x, int y, int width, int height);
    QRadioButton* AddRadioButton(const QString& text, int id, int x, int y, int width, int height);
    QCheckBox* AddCheckBox(const QString& text, int id, int x, int y, int width, int height);
    QGroupBox* AddGroupBox(const QString& text, int x, int y, int width, int height);
    // IDOK is the default button and runs OnOK; IDCANCEL rejects.
    QPushButton* AddButton(const QString& text, int id, int x, int y, int width, int height);
    // Any other control, made with the dialog as its parent.
    void Place(QWidget* control, int id, int x, int y, int width, int height);

    void showEvent(QShowEvent* event) override;

  private:
    // The template's sizes suit the font it was drawn with; in a font whose texts run wider
    // the controls spread across, all by the same ratio, until every text fits: on one line,
    // or for a label that wraps, within its height.
    void FitTexts();
    void FocusFirstField();

    const DialogUnits m_units;
    // The label whose mnemonic waits for the next control that takes the focus.
    QLabel* m_pMnemonicLabel = nullptr;
};
