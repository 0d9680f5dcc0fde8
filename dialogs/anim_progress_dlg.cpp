#include "anim_progress_dlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

CAnimProgressDlg::CAnimProgressDlg(QWidget* owner) : CDialog(owner) {
    SetTemplate(QStringLiteral("Création de l'animation..."), 176, 77);
    m_pText = AddLabel(QStringLiteral("Initialisation..."), 1005, 7, 7, 161, 8);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    Place(m_progress, 1022, 7, 28, 161, 14);
    m_pCancel = AddButton(QStringLiteral("Annuler"), IDCANCEL, 63, 56, 50, 14);
    m_pCancel->setDefault(true);
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void CAnimProgressDlg::ShowFrame(int i, int n) {
    m_pText->setText(QStringLiteral("Image %1 sur %2").arg(i).arg(n));
    m_progress->setValue(i);
}

void CAnimProgressDlg::OnCancel() {
    m_pCancel->setEnabled(false);
    m_bCancelled = true;
}
