/*
 * Reuses one bar for two successive counts, keyframes then frames, by setting its range again at
 * each step.
 */
#include "keyframe_progress_dlg.h"

#include <QProgressBar>

#include "translation.h"

CKeyframeProgressDlg::CKeyframeProgressDlg(QWidget* owner)
    : CProgressDlg(owner, Zelvan::tr("Calcul de la vidéo par images clés..."),
                   Zelvan::tr("Préparation..."), Zelvan::tr("Image clé 0000000 sur 0000000")) {}

void CKeyframeProgressDlg::ShowKeyframes(int i, int n) {
    // Set before the value, because QProgressBar ignores a value outside its current range.
    m_progress->setRange(0, n);
    Show(Zelvan::tr("Image clé %1 sur %2").arg(i).arg(n), i);
}

void CKeyframeProgressDlg::ShowFrames(int i, int n) {
    m_progress->setRange(0, n);
    ShowFrame(i, n);
}
