#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "colouring.h"
#include "fractal_params.h"
#include "problem.h"
#include "video_compressor.h"

// The choices of an animation export, as the settings dialog gives them.
struct AnimationSettings {
    int32_t duration = 0;  // seconds
    int32_t framesPerSecond = 1;
    int32_t start = 0;  // 0: the general view (-2 - 2i) to (2 + 2i), 1: the current view
    int32_t end = 0;    // 0: the current view, 1: the current selection
    bool reverse = false;
};

// The progress of an export while it runs: shown frame by frame, cancelled by the user.
class AnimationProgress {
  public:
    virtual ~AnimationProgress() = default;
    // The compressor for the video; nothing when the user cancels.
    virtual std::optional<VideoCompressorSettings> AskCompressor() = 0;
    virtual void ShowFrame(int32_t frame, int32_t lastFrame) = 0;
    virtual bool Cancelled() const = 0;
};

// The choices of a video zoomed by keyframes, as its dialog gives them.
struct KeyframeVideoSettings {
    int32_t width = 0;  // of the video and of its keyframes
    int32_t height = 0;
    int32_t duration = 0;  // seconds
    int32_t framesPerSecond = 1;
    std::optional<ColourMethod> method;  // the frames' colouring; nothing: the view's own
    QString output;                      // .mp4, .mkv, .avi, or a folder of PNG frames
    QString keyframeDir;
    // Compute the video here, or write the commands that compute it.
    enum class Action { Compute, WriteCommands } action = Action::Compute;
};

// The progress of a keyframe video while it runs: the keyframes, then the frames, cancelled
// by the user.
class KeyframeVideoProgress {
  public:
    virtual ~KeyframeVideoProgress() = default;
    virtual void ShowKeyframes(int32_t done, int32_t count) = 0;
    virtual void ShowFrames(int32_t done, int32_t count) = 0;
    virtual bool Cancelled() const = 0;
};

// A deep view's window as its dialogs show it: the centre and the real width in decimal,
// in the C locale, with the digits the depth needs, and the image size.
struct DeepWindowFields {
    QString re, im, extent;
    int32_t width = 0;
    int32_t height = 0;
};

// The files a document asks names for.
enum class FileQuestion { SaveDescription, ExportBitmap, ExportVideo };

// What a document needs from the program around it: every question to the user, the
// reports of what went wrong and the status bar. The application answers with its dialogs;
// tests answer from a script.
class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // The record as the user edited it in the equation or display dialog; nothing on Cancel.
    virtual std::optional<FractalParams> EditEquation(const FractalParams& params) = 0;
    virtual std::optional<FractalParams> EditDisplay(const FractalParams& params) = 0;
    virtual void ShowProperties(const FractalParams& params) = 0;
    // The same for a deep view: its window edited in its display dialog, its summary (with
    // a Julia set's constant whole, empty for the Mandelbrot set), and its iteration limit
    // chosen starting from limit; nothing on Cancel.
    virtual std::optional<DeepWindowFields> EditDeepDisplay(const DeepWindowFields& fields) = 0;
    virtual void ShowDeepProperties(const FractalParams& params, const DeepWindowFields& fields,
                                    uint32_t limit, const QString& constant) = 0;
    virtual std::optional<uint32_t> AskIterationLimit(uint32_t limit) = 0;
    // The colouring as the user set it starting from colouring, each change shown through
    // preview as it is made; nothing on Cancel (after preview has shown colouring again).
    virtual std::optional<Colouring> EditColouring(
        const Colouring& colouring, const std::function<void(const Colouring&)>& preview) = 0;
    // A colour (0x00BBGGRR) chosen starting from initial; nothing on Cancel.
    virtual std::optional<uint32_t> ChooseColor(uint32_t initial) = 0;
    // A path to write; empty on Cancel. proposal is the name (or path) offered first.
    virtual QString AskFileName(FileQuestion question, const QString& proposal) = 0;
    // For an export to PNG, TIFF or JPEG: the samples a side of each pixel averages
    // (1 .. kMaxSupersample; 1 writes the image as it is); nothing on Cancel.
    virtual std::optional<int32_t> AskExportSamples() = 0;
    virtual std::optional<AnimationSettings> AskAnimationSettings() = 0;
    // Shows the progress of an export of frames 0 .. lastFrame until the result is dropped.
    virtual std::unique_ptr<AnimationProgress> ShowAnimationProgress(int32_t lastFrame) = 0;

    // The settings of a keyframe video, starting from proposal; nothing on Cancel.
    virtual std::optional<KeyframeVideoSettings> AskKeyframeVideo(
        const KeyframeVideoSettings& proposal) = 0;
    // Shows the progress of a keyframe video until the result is dropped.
    virtual std::unique_ptr<KeyframeVideoProgress> ShowKeyframeVideoProgress() = 0;
    // A message that tells what was done, not what went wrong.
    virtual void Inform(const QString& text) = 0;

    // The wait cursor, from Begin to End, over a computation that holds the program.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;

    virtual void Report(const Problem& problem) = 0;
    // The status bar's message pane: a text, or the idle prompt.
    virtual void ShowStatus(const QString& text) = 0;
    virtual void ShowReady() = 0;
    // The window colour as a pixel 0x00RRGGBB, for the background of images being computed.
    virtual uint32_t WindowColor() const = 0;
};

// The host every document asks, set by the application (or a test) before documents exist;
// null restores the one that answers every question with Cancel and shows nothing.
void SetDocumentHost(DocumentHost* host);
DocumentHost& DocHost();
