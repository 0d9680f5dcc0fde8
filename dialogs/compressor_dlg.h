#pragma once

#include <vector>

#include "dialog.h"
#include "video_compressor.h"

class QComboBox;
class QLabel;
class QSpinBox;

// The choice of the video compressor for an animation: the compressors this machine offers,
// with the quality and the key-frame interval of those that take them.
class CCompressorDlg : public CDialog {
    Q_OBJECT
  public:
    enum Control : int {
        IDC_COMPRESSOR = 1001,
        IDC_QUALITY = 1002,
        IDC_KEY_FRAME_INTERVAL = 1003,
    };

    explicit CCompressorDlg(QWidget* owner);

    // The compressor chosen, with its settings.
    VideoCompressorSettings Settings() const;

  private:
    void OnCompressorChanged(int index);

    std::vector<VideoCompressorInfo> m_compressors;
    QComboBox* m_pCompressor;
    QLabel* m_pQualityLabel;
    QSpinBox* m_pQuality;
    QLabel* m_pKeyFrameLabel;
    QSpinBox* m_pKeyFrameInterval;
    QLabel* m_pKeyFrameUnit;
};
