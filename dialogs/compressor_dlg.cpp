#include "compressor_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <limits>

CCompressorDlg::CCompressorDlg(QWidget* owner)
    : CDialog(owner), m_compressors(AvailableVideoCompressors()) {
    SetTemplate(QStringLiteral("Compression vidéo"), 200, 87);
    AddLabel(QStringLiteral("&Compresseur :"), 0, 7, 9, 60, 8);
    m_pCompressor = new QComboBox(this);
    for (const VideoCompressorInfo& info : m_compressors)
        m_pCompressor->addItem(QString::fromStdString(info.label));
    Place(m_pCompressor, 1001, 70, 7, 123, 14);
    m_pQualityLabel = AddLabel(QStringLiteral("&Qualité (1 à 100) :"), 0, 7, 28, 62, 8);
    m_pQuality = new QSpinBox(this);
    m_pQuality->setRange(kMinVideoQuality, kMaxVideoQuality);
    m_pQuality->setValue(kDefaultVideoQuality);
    Place(m_pQuality, 1002, 70, 26, 40, 12);
    m_pKeyFrameLabel = AddLabel(QStringLiteral("Image clé &toutes les"), 0, 7, 46, 62, 8);
    m_pKeyFrameInterval = new QSpinBox(this);
    m_pKeyFrameInterval->setRange(1, std::numeric_limits<int>::max());
    m_pKeyFrameInterval->setValue(kDefaultKeyFrameInterval);
    Place(m_pKeyFrameInterval, 1003, 70, 44, 40, 12);
    m_pKeyFrameUnit = AddLabel(QStringLiteral("images"), 0, 114, 46, 30, 8);
    AddButton(QStringLiteral("Annuler"), IDCANCEL, 67, 66, 60, 14);
    AddButton(QStringLiteral("OK"), IDOK, 133, 66, 60, 14);

    connect(m_pCompressor, &QComboBox::currentIndexChanged, this,
            &CCompressorDlg::OnCompressorChanged);
    OnCompressorChanged(m_pCompressor->currentIndex());
}

void CCompressorDlg::OnCompressorChanged(int index) {
    const VideoCompressorInfo& info = m_compressors[size_t(index)];
    const bool quality = info.hasQuality;
    const bool keyFrames = info.hasKeyFrameInterval;
    m_pQualityLabel->setEnabled(quality);
    m_pQuality->setEnabled(quality);
    m_pKeyFrameLabel->setEnabled(keyFrames);
    m_pKeyFrameInterval->setEnabled(keyFrames);
    m_pKeyFrameUnit->setEnabled(keyFrames);
}

VideoCompressorSettings CCompressorDlg::Settings() const {
    VideoCompressorSettings settings;
    settings.name = m_compressors[size_t(m_pCompressor->currentIndex())].name;
    settings.quality = m_pQuality->value();
    settings.keyFrameInterval = m_pKeyFrameInterval->value();
    return settings;
}
