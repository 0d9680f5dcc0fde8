// The video of a zoom made of keyframes: computed here off the GUI thread, or written as the
// zelvan-render commands that a farm of machines runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "atomic_file.h"
#include "deep_fra_file.h"
#include "document_host.h"
#include "keyframe_video_run.h"
#include "resource_ids.h"
#include "translation.h"
#include "update_hints.h"
#include "zelvan_doc.h"

namespace {

// How often the progress of a keyframe video is shown.
constexpr int kKeyframeProgressMilliseconds = 100;

// The methods as zelvan-render's --colouring names them.
const char* MethodName(ColourMethod method) {
    switch (method) {
        case ColourMethod::kPalette:
            return "palette";
        case ColourMethod::kContinuous:
            return "continuous";
        case ColourMethod::kHistogram:
            return "histogram";
        case ColourMethod::kDistance:
            return "distance";
    }
    // Reached only by a value outside the enumerators above.
    return "palette";
}

std::string FileName(const QString& path) {
    // Qt's encoding for file names is used because the std::string goes to file functions, not to
    // the screen.
    return QFile::encodeName(path).toStdString();
}

// A word the shell takes as it is.
QString ShellQuoted(const QString& text) {
    QString quoted = text;
    // Nothing can be escaped inside single quotes, so each quote closes the string, adds an
    // escaped quote and opens it again: l'eau becomes 'l'\''eau'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

FileResult WriteText(const QString& path, const std::string& text) {
    return WriteWholeFile(FileName(path), text.data(), text.size());
}

}  // namespace

void CZelvanDoc::RegisterKeyframeVideoCommands() {
    OnCommand(ID_FRACTAL_KEYFRAME_VIDEO, [this] { CreateKeyframeVideo(); });
    OnUpdateCommandUI(ID_FRACTAL_KEYFRAME_VIDEO, [this](CCmdUI& ui) { ui.Enable(!IsAnimating()); });
    // The interval is set once here; StartKeyframeVideo starts the timer and EndKeyframeVideo
    // stops it.
    m_keyframeTimer.setInterval(kKeyframeProgressMilliseconds);
    connect(&m_keyframeTimer, &QTimer::timeout, this, [this] { OnKeyframeVideoProgress(); });
}

void CZelvanDoc::CreateKeyframeVideo() {
    if (m_bAnimating)
        return;
    // Set before the dialog opens, so that the command is refused while the dialog is up. If a run
    // starts, the flag stays set until EndKeyframeVideo clears it.
    m_bAnimating = true;
    if (StartKeyframeVideo())
        return;
    m_bAnimating = false;
    // A close asked for while the dialog was open was put off, and is carried out now that no
    // video has started.
    if (m_bCloseAfterAnimation)
        OnCloseDocument();
}

KeyframeVideoSettings CZelvanDoc::KeyframeVideoProposal() const {
    // Beside the document's file, named after it.
    const QFileInfo file(GetPathName());
    // A document saved as spiral.fra proposes spiral.mp4 and the folder spiral-images-cles beside
    // it. One without a file uses the name zoom in the current folder.
    const QString base = GetPathName().isEmpty() ? QDir::current().filePath(QStringLiteral("zoom"))
                                                 : file.dir().filePath(file.completeBaseName());
    KeyframeVideoSettings settings;
    settings.width = m_view.Width();
    settings.height = m_view.Height();
    settings.duration = kDefaultAnimationDuration;
    settings.framesPerSecond = kDefaultFramesPerSecond;
    settings.output = base + QStringLiteral(".mp4");
    settings.keyframeDir = base + QStringLiteral("-images-cles");
    return settings;
}

// Turns the dialog's answers into the job that a run carries out. The final frame is counted as
// well: 10 seconds at 25 frames a second make 251 frames.
KeyframeVideo CZelvanDoc::KeyframeVideoOf(const KeyframeVideoSettings& settings) const {
    // The sequence zelvan-render keyframes makes of the view's file.
    KeyframeVideo video;
    KeyframeSequence& sequence = video.sequence;
    sequence.end = m_view.WithNormalizedWindow();
    sequence.width = settings.width;
    sequence.height = settings.height;
    // The count depends on the end view and the size, so those are filled in first.
    sequence.count = KeyframesToWholeWindow(sequence.end, sequence.width, sequence.height);
    video.dir = FileName(settings.keyframeDir);
    video.output = FileName(settings.output);
    // zelvan-render assemble's count: duration x rate + 1.
    video.frames = settings.duration * settings.framesPerSecond + 1;
    video.framesPerSecond = settings.framesPerSecond;
    // A chosen method replaces the view's method, shading and interior, and keeps the rest of its
    // colouring. Without one, video.colouring is left unset here.
    if (settings.method) {
        // As --colouring METHOD sets it over the view's colouring.
        Colouring colouring = m_view.Colouring();
        colouring.method = *settings.method;
        colouring.shading = false;
        colouring.interior = InteriorColour::kInfinite;
        video.colouring = colouring;
    }
    return video;
}

// Returns true only if a run was started. A dismissed dialog, a refused view, commands written to
// disk and a missing progress display all return false, and the caller then clears the animating
// flag.
bool CZelvanDoc::StartKeyframeVideo() {
    const std::optional<KeyframeVideoSettings> settings =
        DocHost().AskKeyframeVideo(KeyframeVideoProposal());
    // The close flag is tested again because it can be set while the dialog is open.
    if (!settings || m_bCloseAfterAnimation)
        return false;
    KeyframeVideo video = KeyframeVideoOf(*settings);
    // This refers into video, so it must not be used once video has been moved into the run.
    const KeyframeSequence& sequence = video.sequence;
    // Keyframe 0 is checked before the action is looked at, so a refused view neither starts a run
    // nor gets a script.
    if (const std::string problem =
            KeyframeView(sequence.end, sequence.width, sequence.height, 0).Problem();
        !problem.empty()) {
        Report(Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem)));
        return false;
    }
    if (settings->action == KeyframeVideoSettings::Action::WriteCommands) {
        WriteKeyframeCommands(*settings);
        return false;
    }
    std::shared_ptr<KeyframeVideoProgress> progress = DocHost().ShowKeyframeVideoProgress();
    if (!progress)
        return false;
    // Both members must be in place before the first progress call, which returns at once if there
    // is no run.
    m_pKeyframeProgress = std::move(progress);
    m_pKeyframeVideo = std::make_unique<KeyframeVideoRun>(std::move(video));
    m_keyframeTimer.start();
    // The progress shows at once, and a Cancel already pressed stops the first keyframe.
    OnKeyframeVideoProgress();
    return true;
}

void CZelvanDoc::WriteKeyframeCommands(const KeyframeVideoSettings& settings) {
    // The script and the view's file beside the keyframe folder, named after it.
    const QString dir = QDir::cleanPath(settings.keyframeDir);
    const QString script = dir + QStringLiteral(".sh");
    const QString fra = dir + QStringLiteral(".fra");
    QString keyframes = QStringLiteral("zelvan-render keyframes %1 %2 --size %3x%4\n")
                            .arg(ShellQuoted(fra), ShellQuoted(dir))
                            .arg(settings.width)
                            .arg(settings.height);
    QString assemble = QStringLiteral("zelvan-render assemble %1 %2 --fps %3 --duration %4")
                           .arg(ShellQuoted(dir), ShellQuoted(settings.output))
                           .arg(settings.framesPerSecond)
                           .arg(settings.duration);
    // The option is added only for a chosen method, matching KeyframeVideoOf, which overrides the
    // colouring in the same case.
    if (settings.method)
        assemble += QStringLiteral(" --colouring ") + QLatin1String(MethodName(*settings.method));
    // The translated lines are shell comments, so a translation must keep the # at the start of
    // each. The set -e stops the script before assemble if keyframes fails.
    const QString text =
        QStringLiteral("#!/bin/sh\n") +
        Zelvan::tr(
            "# La vidéo d'un zoom par images clés, vers la vue de %1.\n"
            "# « keyframes » calcule les images clés qui manquent dans le dossier : des\n"
            "# machines qui le partagent peuvent se répartir leurs numéros avec\n"
            "# --frames A-B (voir « zelvan-render keyframes --help »). « assemble » en "
            "fait\n"
            "# ensuite la vidéo.\n")
            .arg(QFileInfo(fra).fileName()) +
        QStringLiteral("set -e\n") + keyframes + assemble + QLatin1Char('\n');
    const std::string view = EncodeViewFile(m_view);
    // The view goes first, since the script names it; if this write fails, no script is written.
    FileResult written = WriteWholeFile(FileName(fra), view.data(), view.size());
    if (written.ok())
        written = WriteText(script, text.toStdString());
    if (!written.ok()) {
        Report(Problem::Of(Problem::Kind::File, QString::fromStdString(written.message)));
        return;
    }
    std::error_code ignored;
    // Adds the execute bits to the permissions the file already has. A failure is ignored because
    // the script can still be passed to sh by name.
    std::filesystem::permissions(FileName(script),
                                 std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::group_exec |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add, ignored);
    DocHost().Inform(
        Zelvan::tr("Les commandes sont écrites dans « %1 », la vue dans « %2 ».").arg(script, fra));
}

// Called by the timer and once directly at the start. It shows the progress, passes on a cancel,
// and tears the run down when it has ended.
void CZelvanDoc::OnKeyframeVideoProgress() {
    if (!m_pKeyframeVideo)
        return;
    // Showing the progress may close the document, which ends the video.
    const std::shared_ptr<KeyframeVideoProgress> progress = m_pKeyframeProgress;
    // This refers into the run, so it must not be used after the progress calls below, which may
    // have destroyed it; hence the second test of m_pKeyframeVideo.
    const KeyframeVideo& video = m_pKeyframeVideo->Video();
    // Until a first video frame is done, the keyframe count is shown; from then on, the frame
    // count.
    if (const int32_t frames = m_pKeyframeVideo->FramesDone(); frames > 0)
        progress->ShowFrames(frames, video.frames);
    else
        progress->ShowKeyframes(m_pKeyframeVideo->KeyframesDone(), video.sequence.count);
    if (!m_pKeyframeVideo)
        return;
    // Cancelling does not tear anything down here; that waits until the run reports that it has
    // ended.
    if (progress->Cancelled())
        m_pKeyframeVideo->Cancel();
    if (m_pKeyframeVideo->Ended()) {
        FileResult failure;
        // The outcome is taken before the run is destroyed. The failure is reported last, once the
        // timer is stopped and the animating flag cleared; a cancelled video gives no message.
        const KeyframeVideoEnd result = m_pKeyframeVideo->Finish(failure);
        m_pKeyframeVideo.reset();
        EndKeyframeVideo();
        if (result == KeyframeVideoEnd::Failed)
            Report(Problem::Of(Problem::Kind::Animation, QString::fromStdString(failure.message)));
    }
}

// Leaves m_pKeyframeVideo alone, so the caller releases the run first. Clearing the flag enables
// the menu command again, and the views are then asked to repaint.
void CZelvanDoc::EndKeyframeVideo() {
    m_keyframeTimer.stop();
    m_pKeyframeProgress.reset();
    m_bAnimating = false;
    UpdateAllViews(nullptr, RDW_INVALIDATE);
}
