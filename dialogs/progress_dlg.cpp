/*
 * Shows a text and a bar that the working code updates through ShowFrame or Show, and notes a
 * cancel request in m_bCancelled. Nothing here stops the work: its loop has to read the flag, and
 * events must be processed meanwhile for a click to arrive.
 */
#include "progress_dlg.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "dialog_layout.h"
#include "translation.h"

CProgressDlg::CProgressDlg(QWidget* owner, const QString& title, const QString& first,
                           const QString& longest)
    : CDialog(owner) {
    setWindowTitle(title);
    m_pText = NewLabel(first, this);
    SetDlgCtrlID(m_pText, IDC_TEXT);
    // Measured in the label's own font, so longest should be the widest text the steps will show.
    m_pText->setMinimumWidth(m_pText->fontMetrics().horizontalAdvance(longest));
    m_progress = new QProgressBar(this);
    SetDlgCtrlID(m_progress, IDC_PROGRESS);
    m_progress->setTextVisible(false);
    m_pCancel = AddButton(Zelvan::tr("Annuler"), IDCANCEL);
    // Enter therefore cancels too.
    m_pCancel->setDefault(true);

    QVBoxLayout* layout = NewDialogLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(m_progress);
    layout->addLayout(NewButtonRow(ButtonPlacement::Centre, {m_pCancel}));
}

QString CProgressDlg::FrameText(int i, int n) {
    return Zelvan::tr("Image %1 sur %2").arg(i).arg(n);
}

void CProgressDlg::ShowFrame(int i, int n) {
    Show(FrameText(i, n), i);
}

void CProgressDlg::Show(const QString& text, int i) {
    m_pText->setText(text);
    m_progress->setValue(i);
}

void CProgressDlg::OnCancel() {
    // One request is enough, and the greyed button shows it was taken; nothing here enables it
    // again.
    m_pCancel->setEnabled(false);
    m_bCancelled = true;
}
