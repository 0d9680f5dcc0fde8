#pragma once

#include <QObject>
#include <functional>
#include <list>
#include <optional>

#include "animation_path.h"
#include "deep_zoom.h"
#include "dib_image.h"
#include "document.h"
#include "fractal_params.h"
#include "history_entry.h"
#include "problem.h"
#include "render_worker.h"

class AnimationProgress;
class CMultiDocTemplate;
class CZelvanDoc;
struct AnimationSettings;
struct DeepWindowFields;

// What the next new document does (set by OpenNewFractal just before it asks for one).
enum NewDocMode { NEWDOC_DEFAULT = 0, NEWDOC_EMPTY = 1, NEWDOC_NO_COMPUTE = 2 };

// The default description, with its kernel; set once at start-up.
extern FractalParams g_newDocParams;
extern int g_newDocMode;
void InitNewDocParams();

// The sides of an image the document shapes itself (to a window, or from the size handle):
// at least 1, and within what the display dialog accepts, scaled down together when a side
// is longer.
void FitSides(double width, double height, FractalParams& p);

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
// CZelvanDoc::ZoomPixels shows it in place, with source's settings; source stays as it was.
// Returns the new document, or null as OpenNewFractal (also for an empty rectangle).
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

    const FractalParams& Params() const { return m_params; }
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
    // record, of the current image's size, replaces the current view in place (a burst of
    // wheel zooms makes one history entry); another size becomes a new view instead.
    Problem RecomputeRecord(const FractalParams& record);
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

    // --- deep views, past the zoom limit of doubles ---
    // The current view's deep view, when it is one; Params() then holds its settings and
    // the nearest double window.
    const std::optional<DeepView>& Deep() const { return m_deep; }
    // Counts the views shown, a view computed anew in place included: the same count means
    // the same view.
    uint64_t ViewsShown() const { return m_nViewsShown; }
    // The count of pixel (x, y) of a deep view, once its row is computed.
    std::optional<uint32_t> DeepCountAt(int32_t x, int32_t y) const {
        return m_deep ? m_worker.CountAt(x, y) : std::nullopt;
    }
    // The current view, deep or not, as a deep view.
    DeepView CurrentAsDeep() const;
    // Whether a zoom to record's window is worked out as a deep view: the current view is
    // one, or the window passes the zoom limit.
    bool ZoomGoesDeep(const FractalParams& record) const;
    // The window of rect in the current image as a deep view, the image taking the
    // rectangle's shape; nothing for an empty rectangle.
    std::optional<DeepView> ZoomOfPixels(PixelRect rect) const;
    // That window becomes a new view, deep when it passes the zoom limit, a record when it
    // is above it.
    Problem ZoomPixels(PixelRect rect);
    // Zooms by factor around pixel (x, y) in full precision; inPlace replaces the current
    // view (a burst of wheel zooms).
    Problem ZoomDeepAround(int32_t x, int32_t y, double factor, bool inPlace);
    // view becomes a new view after the current one (or replaces it in place); a view
    // doubles hold again becomes its record.
    Problem CommitDeep(const DeepView& view, bool inPlace = false);
    // The Julia set of the constant (re, im), in full precision, with record's window,
    // image and settings (normalised as ApplyParams does), as a new view. A constant doubles
    // hold gives record with it; a finer one a deep view, so that zooms into it go on with
    // the constant's every bit.
    Problem CommitJulia(const FractalParams& record, const MpReal& re, const MpReal& im);

    // --- computing ---
    void OnFractalCompute();
    void OnFractalStop();
    bool IsComputing() const { return m_worker.IsRunning(); }
    int32_t RowsDone() const { return m_worker.m_nRowsDone.load(std::memory_order_acquire); }
    bool IsQuiet() const { return m_worker.m_bQuiet.load(); }

    // Runs action on the image while no worker writes into it (export, copy); a
    // computation that was running resumes where it stopped.
    void WithWorkerPaused(const std::function<void(const DibImage&)>& action);

    // The window colour as 0x00BBGGRR, for the background of images being computed.
    static uint32_t WindowColor();

    // --- animation export ---
    // Asks for a file and the settings, then writes the zoom towards the end window
    // (x1, y1) .. (x2, y2) frame by frame into a video; returns when the export has ended.
    // Meanwhile the document cannot be changed, and closing it waits for the export's end.
    void CreateAnimation(double x1, double y1, double x2, double y2);
    // The same towards the end view, for an export that passes the zoom limit of doubles:
    // from a deep view, or to a selection past the limit. Its frames follow the zoom in full
    // precision, those above the limit computed as records.
    void CreateAnimation(const DeepView& end);
    bool IsAnimating() const { return m_bAnimating; }

    // --- files ---
    // Writes the image at path in the format its name's suffix names (a bitmap unless it is
    // a PNG, TIFF or JPEG name; see ImageFormatOfName), computed anew with samples x samples
    // points a pixel when samples > 1; path becomes the document's file.
    bool ExportBitmap(const QString& path, int32_t samples = 1);
    void OnFileExport();

    // --- framework steps ---
    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    void OnCloseDocument() override;
    FileResult Serialize(CArchive& ar) override;

  protected:
    QString AskSaveFileName(const QString& proposal) override;
    void ReportFileError(const QString& message) override;

  private:
    friend CZelvanDoc* OpenNewFractal(CMultiDocTemplate&, const FractalParams&, NewDocMode);
    friend CZelvanDoc* OpenNewJulia(CMultiDocTemplate&, const FractalParams&, const MpReal&,
                                    const MpReal&);
    friend CZelvanDoc* OpenNewZoom(CMultiDocTemplate&, const CZelvanDoc&, PixelRect);
    // A new document window through the template, created in mode; the one place that sets
    // the new-document mode.
    static CZelvanDoc* OpenNewDocument(CMultiDocTemplate& docTemplate, NewDocMode mode);

    void RegisterSettingsCommands();
    void Report(const Problem& problem) const;
    void ClearHistory();
    // Takes a record the user edited in a dialog as a new view; nothing when cancelled.
    void CommitEdited(const std::optional<FractalParams>& edited);
    void OnInfiniteColorManual();
    void PostRenderProgress() override;
    void OnRenderProgress();
    // Allocates the image for p, or says why it cannot.
    static Problem PrepareImage(const FractalParams& p, DibImage& image);
    static Problem PrepareEntryImage(const HistoryEntry& entry, DibImage& image);
    // The current deep view takes the settings of the record (after a settings command),
    // all but the limit, which is its own.
    void SyncDeepSettings();
    // Shows the deep view of a file, with the file's record for its settings.
    FileResult OpenDeep(FractalParams record, const DeepView& view);
    // The dialogs of deep views (zelvan_doc_deep_dialogs.cpp). The limit is a setting of the
    // view, changed in place as the quality is.
    void OnQualityLimit();
    DeepWindowFields DeepFields() const;
    void OnDeepDisplay();
    // The window typed over the one shown becomes a new view; a number left as it was shown
    // keeps every bit it had.
    Problem CommitDeepFields(const DeepWindowFields& shown, const DeepWindowFields& edited);
    // The equation of edited (exponent, set and c) on the current deep view's window, as a
    // new view.
    Problem CommitDeepEquation(const FractalParams& edited);
    void ShowPrepared(bool compute, DibImage image);
    QString EquationText() const;
    enum class AnimationEnd { Written, Failed, Cancelled };
    void RunAnimationExport(ComplexWindow end, const std::optional<DeepView>& deepEnd);
    void ExportAnimation(ComplexWindow end, const std::optional<DeepView>& deepEnd);
    // Writes frames 0 .. lastFrame, each computed by computeFrame(i).
    AnimationEnd WriteAnimation(int32_t lastFrame, const std::function<void(int32_t)>& computeFrame,
                                const AnimationSettings& settings, const QString& fileName,
                                AnimationProgress& progress);
    void ComputeFrame(const FractalParams& frame, const std::optional<DeepView>& deep);
    // The frame as a record when doubles hold it, otherwise as a deep view with settings'.
    void ComputeDeepFrame(const DeepView& frame, const FractalParams& settings);

    DibImage m_image;
    RenderWorker m_worker;
    FractalParams m_params;
    std::optional<DeepView> m_deep;
    uint64_t m_nViewsShown = 0;
    std::list<HistoryEntry> m_history;
    std::list<HistoryEntry>::iterator m_posCurrent;
    // Makes Serialize write the image as a bitmap, or in the format the path names.
    bool m_bExporting = false;
    int32_t m_nExportSamples = 1;
    bool m_bAnimating = false;
    bool m_bCloseAfterAnimation = false;
};
