#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <list>

#include "animation_path.h"
#include "dib_image.h"
#include "document.h"
#include "fractal_params.h"
#include "render_worker.h"

class CAnimProgressDlg;

// What the next new document does (set by a caller just before it asks for one).
enum NewDocMode { NEWDOC_DEFAULT = 0, NEWDOC_EMPTY = 1, NEWDOC_NO_COMPUTE = 2 };

// The default description, with its kernel; set once at start-up.
extern FractalParams g_newDocParams;
extern int g_newDocMode;
void InitNewDocParams();

// One open fractal: its description, its image and render worker, and the history of the
// views the user has visited.
class CZelvanDoc : public CDocument, private RenderNotifier {
    Q_OBJECT
  public:
    CZelvanDoc();
    ~CZelvanDoc() override;

    // --- history and the operations every change goes through ---
    void AddHistoryEntry(bool append);
    // Shows the current entry: a new image of its size, cleared, and computing posted
    // when compute is set. Returns false, changing nothing, when the image cannot be made.
    bool ShowHistoryEntry(bool compute);
    // m_params becomes a new view after the current one. Returns false, with m_params back
    // at the current view, when its image cannot be made.
    bool CommitParams();
    // Recomputes m_params in place, storing it over the current entry.
    void Recompute();
    // Takes params' window over (normalised, within the zoom limit) and gives the image its
    // shape. Returns false when the zoom limit refused the window.
    bool ApplyParams(FractalParams& params);
    // New image width from the size handle; the height follows the window's shape.
    void ResizeImage(int32_t width);
    // Drops the whole history (a document made to show a caller's view).
    void ClearHistory();

    size_t HistorySize() const { return m_history.size(); }
    size_t HistoryIndex() const;
    bool HasPrevious() const;
    bool HasNext() const;

    // --- computing ---
    void OnFractalCompute();
    void OnFractalStop();
    bool IsComputing() const { return m_worker.IsRunning(); }
    int32_t RowsDone() const { return m_worker.m_nRowsDone.load(std::memory_order_acquire); }
    bool IsQuiet() const { return m_worker.m_bQuiet.load(); }
    void SetQuiet(bool quiet) { m_worker.m_bQuiet.store(quiet); }

    // Runs action while no worker writes into the image (export, copy); a computation that
    // was running resumes where it stopped.
    void WithWorkerPaused(const std::function<void()>& action);

    // The window colour as 0x00BBGGRR, for the background of images being computed.
    static uint32_t WindowColor();

    // --- animation export ---
    // Asks for a file and the settings, then writes the zoom towards the end window
    // (x1, y1) .. (x2, y2) frame by frame into a video; returns when the export has ended.
    // Meanwhile the document cannot be changed, and closing it waits for the export's end.
    void CreateAnimation(double x1, double y1, double x2, double y2);
    bool IsAnimating() const { return m_bAnimating; }

    // --- framework steps ---
    void DeleteContents() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    void OnCloseDocument() override;
    FileResult Serialize(CArchive& ar) override;
    void OnFileExport();

    DibImage m_image;
    FractalParams m_params;
    bool m_bExporting = false;

  private:
    void RegisterSettingsCommands();
    template <typename Dialog>
    void EditInDialog();
    void OnInfiniteColorManual();
    void PostRenderProgress() override;
    void OnRenderProgress();
    // Allocates the image for p, or says why it cannot.
    static std::string PrepareImage(const FractalParams& p, DibImage& image);
    // CommitParams without the message: the problem comes back instead.
    std::string TryCommitParams();
    void ShowPrepared(bool compute, DibImage image);
    void PostCompute();
    QString EquationText() const;
    enum class AnimationEnd { Written, Failed, Cancelled };
    void ExportAnimation(ComplexWindow end);
    AnimationEnd WriteAnimation(const AnimationPath& path, int32_t framesPerSecond,
                                const QString& fileName, CAnimProgressDlg& progress);
    void ComputeFrame(const FractalParams& frame);

    RenderWorker m_worker;
    std::list<FractalParams> m_history;
    std::list<FractalParams>::iterator m_posCurrent;
    // The view the running worker reports to.
    std::atomic<QObject*> m_notifyTarget{nullptr};
    bool m_bAnimating = false;
    bool m_bCloseAfterAnimation = false;
};
