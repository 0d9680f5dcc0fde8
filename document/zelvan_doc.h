#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <list>
#include <optional>

#include "animation_path.h"
#include "dib_image.h"
#include "document.h"
#include "fractal_params.h"
#include "fractal_view.h"
#include "keyframe_video.h"
#include "pixel_data.h"
#include "point_probe.h"
#include "problem.h"
#include "render_worker.h"
#include "zoom_video.h"

class AnimationExport;
class AnimationProgress;
class CMultiDocTemplate;
class CZelvanDoc;
class KeyframeVideoProgress;
class KeyframeVideoRun;
struct AnimationSettings;
struct DeepWindowFields;
struct KeyframeVideoSettings;

// How OpenNewFractal shows its record: as it is, or through ApplyParams.
enum NewDocMode { NEWDOC_EMPTY = 1, NEWDOC_NO_COMPUTE = 2 };

// Opens record in a new document window and computes it. NEWDOC_EMPTY shows record as it
// is (its window and image size); NEWDOC_NO_COMPUTE takes it through ApplyParams (window
// normalised, image reshaped), and the new window's history holds that view alone. Returns
// the new document, or null when no window could be made; a record that cannot be shown
// has been reported.
CZelvanDoc* OpenNewFractal(CMultiDocTemplate& docTemplate, const FractalParams& record,
                           NewDocMode mode);
// Opens the Julia set of the constant (re, im) in a new document window, as
// CZelvanDoc::CommitJulia shows it. Returns the new document, or null as OpenNewFractal.
CZelvanDoc* OpenNewJulia(CMultiDocTemplate& docTemplate, const FractalParams& record,
                         const MpReal& re, const MpReal& im);
// Opens the window of rect in source's current image in a new document window, as
// CZelvanDoc::ZoomPixels shows it in place; source stays as it was. Returns the new
// document, or null as OpenNewFractal (also for an empty rectangle).
CZelvanDoc* OpenNewZoom(CMultiDocTemplate& docTemplate, const CZelvanDoc& source, PixelRect rect);

// One open fractal: its description, its image and render worker, and the history of the
// views the user has visited. Every change of the fractal goes through the operations
// below; what goes wrong comes back as a Problem, and questions to the user go through the
// DocumentHost.
class CZelvanDoc : public CDocument, private RenderNotifier {
    Q_OBJECT
  public:
    CZelvanDoc();
    ~CZelvanDoc() override;

    // The current view, and its record: its settings, image size and window in doubles.
    const FractalView& View() const { return m_view; }
    const FractalParams& Params() const { return m_view.Record(); }
    const DibImage& Image() const { return m_image; }

    // --- history and the operations every change goes through ---
    void AddHistoryEntry(bool append);
    // Shows the current entry: a new image of its size, cleared, and computing posted
    // when compute is set. Changes nothing when the image cannot be made.
    Problem ShowHistoryEntry(bool compute);
    // The record becomes a new view after the current one. When its image cannot be made
    // the record goes back to the current view.
    Problem CommitParams();
    // record, as it is, becomes a new view after the current one.
    Problem CommitRecord(const FractalParams& record);
    // Recomputes the record in place, storing it over the current entry.
    void Recompute();
    // view becomes a new view after the current one; with inPlace it replaces the current
    // view instead, computed anew in the same image when it has the same size.
    Problem CommitView(const FractalView& view, bool inPlace = false);
    // A deep view (with the settings of the current record that it does not hold) becomes a
    // new view, or replaces the current one; a view doubles hold becomes its record.
    Problem CommitDeep(const DeepView& view, bool inPlace = false);
    // Takes params over with its window normalised (equal edges become -2 .. 2, reversed
    // ones are swapped) and the image reshaped to the window, keeping the pixel count; the
    // result is the record taken. Beyond the zoom limit nothing is taken: the document
    // keeps its record and the result is params normalised.
    FractalParams ApplyParams(const FractalParams& params);
    // New image width from the size handle; the height follows the window's shape.
    Problem ResizeImage(int32_t width);

    size_t HistorySize() const { return m_history.size(); }
    size_t HistoryIndex() const;
    bool HasPrevious() const;
    bool HasNext() const;

    // --- navigation, in pixels of the current image; the document decides whether the new
    // view needs full precision ---
    // Counts the views shown, a view computed anew in place included: the same count means
    // the same view.
    uint64_t ViewsShown() const { return m_nViewsShown; }
    // The window of rect becomes a new view, the image taking the rectangle's shape.
    Problem ZoomPixels(PixelRect rect);
    // Zooms by factor around pixel (x, y)'s anchor; in a burst, a zoom that follows the last
    // one closely replaces its view instead of adding one.
    Problem ZoomAround(int32_t x, int32_t y, double factor, bool burst,
                       ZoomAnchor anchor = ZoomAnchor::Sample);
    // Moves the window so that the picture follows the pointer by (dx, dy) pixels.
    Problem Pan(int32_t dx, int32_t dy);
    // The Julia set of the constant (re, im), in full precision, with record's window,
    // image and settings (normalised as ApplyParams does), as a new view. A constant doubles
    // hold gives record with it; a finer one a deep view, so that zooms into it go on with
    // the constant's every bit.
    Problem CommitJulia(const FractalParams& record, const MpReal& re, const MpReal& im);
    // The minibrot nearest pixel (x, y), within half the window's width and with a period
    // up to the view's limit, as a new view: centred on its nucleus, 4 times its size wide
    // (deep when doubles cannot hold it), with this view's settings, limit and colouring.
    // A problem when the view is no Mandelbrot set of degree 2 or more, or none is found.
    Problem ZoomToMinibrot(int32_t x, int32_t y);
    // The read-out of pixel (x, y), with its count once its row is computed. On a deep view
    // what takes full precision (the whole coordinates, a count the image does not have yet)
    // is worked out off this thread: it is missing until PointProbed() says it has come,
    // and a read-out of another pixel gives it up. withOrbit asks for the pixel's orbit
    // with it, as Orbit does.
    PointReadout ReadOut(int32_t x, int32_t y, bool withOrbit = false);
    // The orbit of pixel (x, y) over the image; on a deep view empty until PointProbed().
    std::vector<OrbitSegment> Orbit(int32_t x, int32_t y);

    // --- computing ---
    void OnFractalCompute();
    void OnFractalStop();
    bool IsComputing() const { return m_worker.IsRunning(); }
    int32_t RowsDone() const { return m_worker.m_nRowsDone.load(std::memory_order_acquire); }

    // Runs action on the image while no worker writes into it (export, copy); a
    // computation that was running resumes where it stopped.
    void WithWorkerPaused(const std::function<void(const DibImage&)>& action);

    // The window colour as a pixel 0x00RRGGBB, for the background of images being computed.
    static uint32_t WindowColor();

    // --- colouring ---
    // The current view takes colouring in place: its image is coloured again from the data
    // kept of its pixels, or computed anew when none is kept.
    void SetColouring(const Colouring& colouring);
    // Colour cycling: the gradient's offset moves on a timer.
    void SetCycling(bool cycling);
    bool IsCycling() const { return m_cycleTimer.isActive(); }
    // The data of the image's pixels, complete for its computed rows only while
    // DataCoversImage.
    const PixelData& Data() const { return m_data; }
    bool DataCoversImage() const;

    // --- animation export ---
    // Asks for a file and the settings, then writes the zoom towards the end view frame by
    // frame into a video; returns once the frames are being made, off this thread. Meanwhile
    // the document cannot be changed, and its image, view and history stay as they are;
    // closing it gives the export up.
    void CreateAnimation(const FractalView& end);
    bool IsAnimating() const { return m_bAnimating; }
    // The last finished frame of an export that runs, which the views show in place of the
    // image; null before the first.
    const DibImage* AnimationFrame() const { return m_pAnimationFrame.get(); }

    // --- keyframe video ---
    // Asks for the settings of a zoom made of keyframes, from the first keyframe that holds
    // the whole -2 .. 2 window in to the current view, then either computes its keyframes
    // and assembles them off this thread (the document held as during an animation export,
    // closing it cancels), or writes the zelvan-render commands that do it, with the view's
    // file, beside the keyframe folder.
    void CreateKeyframeVideo();

    // --- files ---
    // Writes the image at path in the format its name's suffix names (a bitmap unless it is
    // a PNG, TIFF or JPEG name; see ImageFormatOfName), computed anew with samples x samples
    // points a pixel when samples > 1; path becomes the document's file.
    bool ExportImage(const QString& path, int32_t samples = 1);
    void OnFileExport();

    // --- framework steps ---
    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    void OnCloseDocument() override;
    FileResult Load(CArchive& ar) override;
    FileResult Save(CArchive& ar) override;

  signals:
    // What ReadOut or Orbit missed of a deep view's pixel has come.
    void PointProbed();

  protected:
    QString AskSaveFileName(const QString& proposal) override;
    void ReportFileError(const QString& message) override;

  private:
    friend CZelvanDoc* OpenNewFractal(CMultiDocTemplate&, const FractalParams&, NewDocMode);
    friend CZelvanDoc* OpenNewJulia(CMultiDocTemplate&, const FractalParams&, const MpReal&,
                                    const MpReal&);
    friend CZelvanDoc* OpenNewZoom(CMultiDocTemplate&, const CZelvanDoc&, PixelRect);
    // A new document window through the template, its first view given by fill in place of
    // the defaults (the record is the defaults when fill begins); what fill returns is
    // reported once the window shows.
    static CZelvanDoc* OpenNewDocument(CMultiDocTemplate& docTemplate,
                                       const std::function<Problem(CZelvanDoc&)>& fill);

    void RegisterSettingsCommands();
    void RegisterColouringCommands();
    // Colours the rows computed since the last call by the view's colouring.
    void ColourComputedRows();
    void Report(const Problem& problem) const;
    // Takes a record the user edited in a dialog as a new view; nothing when cancelled.
    void CommitEdited(const std::optional<FractalParams>& edited);
    void OnInfiniteColorManual();
    void PostRenderProgress() override;
    void OnRenderProgress();
    // Allocates the image for p, or says why it cannot.
    static Problem PrepareImage(const FractalView& view, DibImage& image);
    // The current view takes the settings of `settings` and is computed anew in place.
    void RecomputeWith(const FractalParams& settings);
    void RecomputeWith(const FractalView& view);
    // The export's contents: the image in the format ar's path names (see ExportImage).
    FileResult WriteImage(CArchive& ar, int32_t samples);
    // The image and the data of its pixels as an OpenEXR file.
    FileResult WriteExr(CArchive& ar);
    // The commands whose dialogs differ for deep views, which show their window as a centre
    // and an extent in full precision and have a limit of their own
    // (zelvan_doc_deep_dialogs.cpp).
    void RegisterWindowDialogCommands();
    // The limit is a setting of the view, changed in place as the quality is.
    void OnQualityLimit();
    DeepWindowFields DeepFields() const;
    void OnDeepDisplay();
    // The window typed over the one shown becomes a new view; a number left as it was shown
    // keeps every bit it had.
    Problem CommitDeepFields(const DeepWindowFields& shown, const DeepWindowFields& edited);
    void ShowPrepared(bool compute, DibImage image);
    QString EquationText() const;
    // Asks the questions of an export and starts its frames; false when it ends before.
    bool StartAnimationExport(const FractalView& end);
    // The zoom the settings ask for, from the current view towards end.
    ZoomVideo AnimationZoom(const FractalView& end, const AnimationSettings& settings) const;
    void OnAnimationProgress();
    void EndAnimationExport(ZoomVideoEnd result);
    // The keyframe video (zelvan_doc_keyframe_video.cpp).
    void RegisterKeyframeVideoCommands();
    KeyframeVideoSettings KeyframeVideoProposal() const;
    KeyframeVideo KeyframeVideoOf(const KeyframeVideoSettings& settings) const;
    bool StartKeyframeVideo();
    void WriteKeyframeCommands(const KeyframeVideoSettings& settings);
    void OnKeyframeVideoProgress();
    void EndKeyframeVideo();

    DibImage m_image;
    // What the worker keeps of the image's pixels when a colouring needs it; m_bDataFilled
    // while it is filled for every row computed, m_nRowsColoured rows of the image coloured
    // from it.
    PixelData m_data;
    bool m_bDataFilled = false;
    int32_t m_nRowsColoured = 0;
    QTimer m_cycleTimer;
    RenderWorker m_worker;
    PointProbe m_probe;
    FractalView m_view;
    uint64_t m_nViewsShown = 0;
    std::list<FractalView> m_history;
    std::list<FractalView>::iterator m_posCurrent;
    // When the last zoom of a burst was shown, and as which view.
    QElapsedTimer m_lastBurstZoom;
    uint64_t m_nBurstView = 0;
    bool m_bAnimating = false;
    bool m_bCloseAfterAnimation = false;
    // While the frames of an export are made: the export, its progress, and the frame the
    // views show.
    std::unique_ptr<AnimationExport> m_pExport;
    std::shared_ptr<AnimationProgress> m_pAnimationProgress;
    int32_t m_nAnimationLastFrame = 0;
    std::shared_ptr<const DibImage> m_pAnimationFrame;
    // While a keyframe video is made: the run, its progress, and the timer that shows it.
    std::unique_ptr<KeyframeVideoRun> m_pKeyframeVideo;
    std::shared_ptr<KeyframeVideoProgress> m_pKeyframeProgress;
    QTimer m_keyframeTimer;
};
