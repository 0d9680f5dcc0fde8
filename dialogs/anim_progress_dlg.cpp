/*
 * Sizes the export's progress dialog for the largest possible frame count and centres it on the
 * free area of its screen.
 */
#include "anim_progress_dlg.h"

#include <QLayout>
#include <QScreen>

#include "animation_path.h"
#include "translation.h"

namespace {

// Room for the longest count.
constexpr int kMostFrames = kMaxAnimationDuration * kMaxFramesPerSecond;

}  // namespace

CAnimProgressDlg::CAnimProgressDlg(QWidget* owner)
    : CProgressDlg(owner, Zelvan::tr("Création de l'animation..."),
                   QStringLiteral("Initialisation..."), FrameText(kMostFrames, kMostFrames)) {
    // Without this, rect() would not yet have the laid-out size and the centring would be off.
    layout()->activate();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}
