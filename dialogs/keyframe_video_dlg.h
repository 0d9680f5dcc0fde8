#pragma once

#include <QString>
#include <cstdint>

#include "dialog.h"

class QComboBox;
class QLineEdit;

// The settings of a video zoomed by keyframes: the video's size (its keyframes'), duration,
// frame rate and colouring, the output (a .mp4, .mkv or .avi file, any other name a folder
// of PNG frames) and the keyframe folder. "Calculer" accepts the dialog to compute the
// video, "Écrire les commandes..." to write the commands that compute it (m_nAction).
class CKeyframeVideoDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_WIDTH = 1001,
        IDC_HEIGHT = 1002,
        IDC_DURATION = 1003,
        IDC_FRAMES_PER_SECOND = 1004,
        IDC_COLOURING = 1005,
        IDC_OUTPUT = 1006,
        IDC_KEYFRAME_DIR = 1007,
        IDC_WRITE_COMMANDS = 1008,
    };
    // The largest duration offered, in seconds, and the largest rate.
    static constexpr int32_t kMaxDuration = 3600;
    static constexpr int32_t kMaxFramesPerSecond = 120;

    explicit CKeyframeVideoDlg(QWidget* parent = nullptr);

    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nDuration = 0;  // seconds
    int32_t m_nFramesPerSecond = 0;
    // 0: the view's own colouring; 1 .. 4: palette, continuous, histogram, distance.
    int32_t m_nColouring = 0;
    QString m_strOutput;
    QString m_strKeyframeDir;
    // 0: compute the video, 1: write the commands.
    int32_t m_nAction = 0;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void OnWriteCommands();

    QLineEdit* m_pWidth;
    QLineEdit* m_pHeight;
    QLineEdit* m_pDuration;
    QLineEdit* m_pFramesPerSecond;
    QComboBox* m_pColouring;
    QLineEdit* m_pOutput;
    QLineEdit* m_pKeyframeDir;
};
