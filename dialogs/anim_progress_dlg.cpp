#include "anim_progress_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "animation_path.h"
#include "dialog_layout.h"
#include "translation.h"

namespace {

QString FrameText(int i, int n) {
    return Zelvan::tr("Image %1 sur %2").arg(i).arg(n);
}

}  // namespace

CAnimProgressDlg::CAnimProgressDlg(QWidget* owner) : CDialog(owner) {
    setWindowTitle(Zelvan::tr("Création de l'animation..."));
    m_pText = NewLabel(QStringLiteral("Initialisation..."), this);
    SetDlgCtrlID(m_pText, IDC_TEXT);
    // Room for the longest count, so that the dialog keeps its size while the frames go by.
    const int most = kMaxAnimationDuration * kMaxFramesPerSecond;
    m_pText->setMinimumWidth(m_pText->fontMetrics().horizontalAdvance(FrameText(most, most)));
    m_progress = new QProgressBar(this);
    SetDlgCtrlID(m_progress, IDC_PROGRESS);
    m_progress->setTextVisible(false);
    m_pCancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    m_pCancel->setDefault(true);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(m_progress);
    layout->addLayout(NewButtonRow(ButtonPlacement::Centre, {m_pCancel}));
    layout->activate();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void CAnimProgressDlg::ShowFrame(int i, int n) {
    m_pText->setText(FrameText(i, n));
    m_progress->setValue(i);
}

void CAnimProgressDlg::OnCancel() {
    m_pCancel->setEnabled(false);
    m_bCancelled = true;
}
