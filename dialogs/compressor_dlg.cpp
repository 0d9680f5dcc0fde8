/*
 * Lets the user pick one of the video compressors that AvailableVideoCompressors() returned at
 * construction, with a quality and a key-frame interval. The combo box is filled in the order of
 * that list, so a row of the box is also an index into m_compressors. Each change of row greys the
 * settings the chosen compressor does not take. The class keeps no copy of the choice: Settings()
 * reads the controls themselves, so the caller must call it while the dialog exists.
 */
#include "compressor_dlg.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "dialog_layout.h"
#include "translation.h"

CCompressorDlg::CCompressorDlg(QWidget* owner)
    : CDialog(owner), m_compressors(AvailableVideoCompressors()) {
    setWindowTitle(Zelvan::tr("Compression vidéo"));
    QLabel* compressorLabel = NewLabel(Zelvan::tr("&Compresseur :"), this);
    m_pCompressor = new QComboBox(this);
    SetDlgCtrlID(m_pCompressor, IDC_COMPRESSOR);
    // Sorting the box, or adding a row of its own here, would pair labels with the wrong entries.
    for (const VideoCompressorInfo& info : m_compressors)
        m_pCompressor->addItem(QString::fromStdString(info.label));
    compressorLabel->setBuddy(m_pCompressor);
    m_pQualityLabel = NewLabel(Zelvan::tr("&Qualité (1 à 100) :"), this);
    m_pQuality = new QSpinBox(this);
    SetDlgCtrlID(m_pQuality, IDC_QUALITY);
    m_pQuality->setRange(kMinVideoQuality, kMaxVideoQuality);
    m_pQuality->setValue(kDefaultVideoQuality);
    m_pQualityLabel->setBuddy(m_pQuality);
    m_pKeyFrameLabel = NewLabel(Zelvan::tr("Image clé &toutes les"), this);
    m_pKeyFrameInterval = new QSpinBox(this);
    SetDlgCtrlID(m_pKeyFrameInterval, IDC_KEY_FRAME_INTERVAL);
    m_pKeyFrameInterval->setRange(1, std::numeric_limits<int>::max());
    m_pKeyFrameInterval->setValue(kDefaultKeyFrameInterval);
    m_pKeyFrameLabel->setBuddy(m_pKeyFrameInterval);
    m_pKeyFrameUnit = NewLabel(Zelvan::tr("images"), this);
    QPushButton* cancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    QPushButton* ok = AddButton(QStringLiteral("OK"), IDOK);

    auto* settings = new QFormLayout;
    settings->addRow(compressorLabel, m_pCompressor);
    settings->addRow(m_pQualityLabel, NewRow({m_pQuality}));
    settings->addRow(m_pKeyFrameLabel, NewRow({m_pKeyFrameInterval, m_pKeyFrameUnit}));
    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addLayout(settings);
    layout->addLayout(NewButtonRow(ButtonPlacement::Right, {cancel, ok}));

    // Connected only now because adding the first item already moves the current index from -1 to
    // 0, when the controls the handler touches were not yet made. That signal went unheard, hence
    // the direct call for the initial row.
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

// Greyed settings are returned too, with the number they show; hasQuality and hasKeyFrameInterval
// tell whether the compressor takes them.
VideoCompressorSettings CCompressorDlg::Settings() const {
    VideoCompressorSettings settings;
    settings.name = m_compressors[size_t(m_pCompressor->currentIndex())].name;
    settings.quality = m_pQuality->value();
    settings.keyFrameInterval = m_pKeyFrameInterval->value();
    return settings;
}
