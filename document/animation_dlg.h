#pragma once

#include <QDialog>
#include <cstdint>

#include "animation_path.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The settings of an animation (dialog 140): duration, frame rate, start and end windows and
// the direction. The current view may be the start or the end, not both. Created afresh for
// every export, so it always opens on the same values.
class CAnimationDlg : public QDialog {
    Q_OBJECT
  public:
    explicit CAnimationDlg(QWidget* parent = nullptr);

    // Fills the controls from the members, or reads the controls back and checks them.
    // Returns false when a field is refused (reported, with the focus on it).
    bool UpdateData(bool saveAndValidate);

    int32_t m_nDuration = kDefaultAnimationDuration;  // seconds
    int32_t m_nFramesPerSecond = kDefaultFramesPerSecond;
    int32_t m_nStart = 0;    // 0: the general view (-2 - 2i) to (2 + 2i), 1: the current view
    int32_t m_nEnd = 0;      // 0: the current view, 1: the current selection
    int32_t m_bReverse = 0;  // the frames from the end window back to the start window

  public slots:
    // OK: the fields are read and checked, and the dialog closes only if they pass.
    void accept() override;

  protected:
    bool DoDataExchange(bool saveAndValidate);

  private:
    void OnStartGroup();
    void OnEndGroup();

    QLineEdit* m_pDuration;
    QLineEdit* m_pFramesPerSecond;
    QButtonGroup* m_pStartGroup;
    QButtonGroup* m_pEndGroup;
    QCheckBox* m_pReverse;
};
