#pragma once

#include <QDialog>

class CDataExchange;
class QPushButton;

// Control ids of the OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// A dialog whose members are exchanged with its controls: before it shows, OnInitDialog
// fills the controls; OK saves and validates them and closes the dialog only when every
// field is right. Modal with exec(), which gives Accepted for OK, Rejected for Cancel, Escape
// and the close box; modeless with show(). The dialogs lay out their own controls; the tab
// order is the order in which they create them.
class CDialog : public QDialog {
    Q_OBJECT
  public:
    // Without a parent the dialog belongs to the main window.
    explicit CDialog(QWidget* parent = nullptr);

    // Fills the controls (false) or saves and validates them (true). False when a field was
    // refused: it has been reported and has the focus.
    bool UpdateData(bool saveAndValidate = true);
    // The control that was given id, wherever it sits in the dialog; null for none.
    QWidget* GetDlgItem(int id) const;
    // The id control was given, 0 for none.
    static int GetDlgCtrlID(const QWidget* control);
    static void SetDlgCtrlID(QWidget* control, int id);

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

    // A push button of the dialog with id: IDOK is the default button and runs OnOK,
    // IDCANCEL runs OnCancel.
    QPushButton* AddButton(const QString& text, int id);

    void showEvent(QShowEvent* event) override;

  private:
    void FocusFirstField();
};
