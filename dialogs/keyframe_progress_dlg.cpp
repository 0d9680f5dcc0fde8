#include "keyframe_progress_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "dialog_layout.h"
#include "translation.h"

CKeyframeProgressDlg::CKeyframeProgressDlg(QWidget* owner) : CDialog(owner) {
    setWindowTitle(Zelvan::tr("Calcul de la vidéo par images clés..."));
    m_pText = NewLabel(Zelvan::tr("Préparation..."), this);
    SetDlgCtrlID(m_pText, IDC_TEXT);
    // Room for long counts, so that the dialog keeps its size while the steps go by.
    m_pText->setMinimumWidth(
        m_pText->fontMetrics().horizontalAdvance(Zelvan::tr("Image clé 0000000 sur 0000000")));
    m_pProgress = new QProgressBar(this);
    SetDlgCtrlID(m_pProgress, IDC_PROGRESS);
    m_pProgress->setTextVisible(false);
    m_pCancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    m_pCancel->setDefault(true);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(m_pProgress);
    layout->addLayout(NewButtonRow(ButtonPlacement::Centre, {m_pCancel}));
}

void CKeyframeProgressDlg::ShowKeyframes(int i, int n) {
    Show(Zelvan::tr("Image clé %1 sur %2").arg(i).arg(n), i, n);
}

void CKeyframeProgressDlg::ShowFrames(int i, int n) {
    Show(Zelvan::tr("Image %1 sur %2").arg(i).arg(n), i, n);
}

void CKeyframeProgressDlg::Show(const QString& text, int i, int n) {
    m_pText->setText(text);
    m_pProgress->setRange(0, n);
    m_pProgress->setValue(i);
}

void CKeyframeProgressDlg::OnCancel() {
    m_pCancel->setEnabled(false);
    m_bCancelled = true;
}
