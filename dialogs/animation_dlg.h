#pragma once

#include <cstdint>

#include "animation_path.h"
#include "dialog.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

// The settings of an animation (dialog 140): duration, frame rate, start and end windows and
// the direction. The current view may be the start or the end, not both. Created afresh for
// every export, so it always opens on the same values.
class CAnimationDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_DURATION = 1018,
        IDC_FRAMES_PER_SECOND = 1019,
        IDC_START_GENERAL = 1021,
        IDC_START_CURRENT = 1022,
        IDC_END_CURRENT = 1023,
        IDC_END_SELECTION = 1024,
        IDC_REVERSE = 1025,
    };

    explicit CAnimationDlg(QWidget* parent = nullptr);

    int32_t m_nDuration = kDefaultAnimationDuration;  // seconds
    int32_t m_nFramesPerSecond = kDefaultFramesPerSecond;
    int32_t m_nStart = 0;    // 0: the general view (-2 - 2i) to (2 + 2i), 1: the current view
    int32_t m_nEnd = 0;      // 0: the current view, 1: the current selection
    int32_t m_bReverse = 0;  // the frames from the end window back to the start window

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void OnStartGroup();
    void OnEndGroup();

    QLineEdit* m_pDuration;
    QLineEdit* m_pFramesPerSecond;
    QButtonGroup* m_pStartGroup;
    QButtonGroup* m_pEndGroup;
    QCheckBox* m_pReverse;
};
