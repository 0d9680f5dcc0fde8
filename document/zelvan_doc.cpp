/*
 * Keeps a document's views in a history list, m_posCurrent marking the current one and m_view
 * holding the view being worked with. A new view goes through CommitView, which makes its image
 * before it touches the history; ShowPrepared then installs the image and posts the compute
 * command. OnFractalCompute starts the worker, whose notices come back as posted commands to
 * OnRenderProgress, which colours, reports and repaints. Recompute instead reuses the image
 * already there. Because the worker writes into m_image, it is stopped before that image is
 * cleared or replaced. m_nViewsShown goes up with each view shown or recomputed, which tells late
 * answers and interrupted zoom bursts apart.
 */
#include "zelvan_doc.h"

#include "animation_export.h"
#include "command_event.h"
#include "deep_rows.h"
#include "doc_template.h"
#include "document_host.h"
#include "kernels.h"
#include "keyframe_video_run.h"
#include "resource_ids.h"
#include "translation.h"
#include "update_hints.h"

CZelvanDoc* OpenNewFractal(CMultiDocTemplate& docTemplate, const FractalParams& record,
                           NewDocMode mode) {
    // NEWDOC_EMPTY commits the record as it is given; otherwise ApplyParams first shapes it to the
    // window, and the resulting m_view is committed.
    return CZelvanDoc::OpenNewDocument(docTemplate, [&](CZelvanDoc& doc) {
        if (mode == NEWDOC_EMPTY)
            return doc.CommitRecord(record);
        // Past the zoom limit ApplyParams takes nothing, and the defaults are shown.
        doc.ApplyParams(record);
        return doc.CommitParams();
    });
}

CZelvanDoc* OpenNewJulia(CMultiDocTemplate& docTemplate, const FractalParams& record,
                         const MpReal& re, const MpReal& im) {
    return CZelvanDoc::OpenNewDocument(
        docTemplate, [&](CZelvanDoc& doc) { return doc.CommitJulia(record, re, im); });
}

CZelvanDoc* OpenNewZoom(CMultiDocTemplate& docTemplate, const CZelvanDoc& source, PixelRect rect) {
    // The rectangle is tried before a document is opened, so one that gives no view leaves no
    // empty document behind.
    const std::optional<FractalView> view = source.View().ZoomedToPixels(rect);
    if (!view)
        return nullptr;
    return CZelvanDoc::OpenNewDocument(docTemplate,
                                       [&](CZelvanDoc& doc) { return doc.CommitView(*view); });
}

CZelvanDoc* CZelvanDoc::OpenNewDocument(CMultiDocTemplate& docTemplate,
                                        const std::function<Problem(CZelvanDoc&)>& fill) {
    Problem problem;
    auto* doc = static_cast<CZelvanDoc*>(docTemplate.OpenNewDocument([&](CDocument& document) {
        auto& doc = static_cast<CZelvanDoc&>(document);
        // The framework's own step, without the view of the defaults that ours adds.
        if (!doc.CDocument::OnNewDocument())
            return false;
        doc.m_view = FractalView();
        // A failed fill still opens the document, which then has no history entry. The problem is
        // kept outside the callback and reported once the template has finished opening.
        problem = fill(doc);
        return true;
    }));
    if (doc)
        doc->Report(problem);
    return doc;
}

// The end iterator stands for "no current entry". A list keeps it valid through insertions and
// erasures, so it can be compared at any time.
CZelvanDoc::CZelvanDoc() : m_posCurrent(m_history.end()) {
    connect(&m_probe, &PointProbe::Answered, this, &CZelvanDoc::PointProbed);
    OnCommand(ID_FRACTAL_COMPUTE, [this] { OnFractalCompute(); });
    OnUpdateCommandUI(ID_FRACTAL_COMPUTE, [this](CCmdUI& ui) {
        // OnFractalCompute tests for a valid image and a running worker again, because
        // ShowPrepared posts the command without passing through this state.
        ui.Enable(!IsComputing() && m_image.IsValid() && !IsAnimating());
    });
    OnCommand(ID_FRACTAL_STOP, [this] { OnFractalStop(); });
    OnUpdateCommandUI(ID_FRACTAL_STOP,
                      [this](CCmdUI& ui) { ui.Enable(IsComputing() && !IsAnimating()); });
    OnCommand(ID_VIEW_PREVIOUS, [this] {
        if (!HasPrevious())
            return;
        // The position moves first because ShowHistoryEntry shows the entry it points to. On
        // failure nothing has been replaced on screen, so moving the position back is enough to
        // match it again.
        --m_posCurrent;
        const Problem problem = ShowHistoryEntry(true);
        if (!problem.ok())
            ++m_posCurrent;
        Report(problem);
    });
    OnUpdateCommandUI(ID_VIEW_PREVIOUS,
                      [this](CCmdUI& ui) { ui.Enable(HasPrevious() && !IsAnimating()); });
    OnCommand(ID_VIEW_NEXT, [this] {
        if (!HasNext())
            return;
        ++m_posCurrent;
        const Problem problem = ShowHistoryEntry(true);
        if (!problem.ok())
            --m_posCurrent;
        Report(problem);
    });
    OnUpdateCommandUI(ID_VIEW_NEXT, [this](CCmdUI& ui) { ui.Enable(HasNext() && !IsAnimating()); });
    OnCommand(ID_RENDER_PROGRESS, [this] { OnRenderProgress(); });
    OnCommand(ID_ANIMATION_PROGRESS, [this] { OnAnimationProgress(); });
    OnCommand(ID_FILE_EXPORT, [this] { OnFileExport(); });
    OnUpdateCommandUI(ID_INDICATOR_EQUATION, [this](CCmdUI& ui) { ui.SetText(EquationText()); });
    RegisterSettingsCommands();
    RegisterColouringCommands();
    RegisterKeyframeVideoCommands();
}

CZelvanDoc::~CZelvanDoc() {
    // The export and the worker end while the other members still exist: the worker writes into
    // m_image and posts its notices to this document.
    m_pExport.reset();
    m_worker.Stop();
}

// --- history ---

void CZelvanDoc::AddHistoryEntry(bool append) {
    // Entries after the current one are dropped, as a new view starts a new branch: with A, B, C
    // and B current, adding D leaves A, B, D. With append false the history is only cut.
    if (m_posCurrent != m_history.end()) {
        m_history.erase(std::next(m_posCurrent), m_history.end());
    }
    if (append)
        m_posCurrent = m_history.insert(m_history.end(), m_view);
}

size_t CZelvanDoc::HistoryIndex() const {
    // In this const method begin() gives a const_iterator, so the position is converted to match.
    // Without a current entry the result is the size of the history.
    return size_t(
        std::distance(m_history.begin(), std::list<FractalView>::const_iterator(m_posCurrent)));
}

bool CZelvanDoc::HasPrevious() const {
    return m_posCurrent != m_history.end() && m_posCurrent != m_history.begin();
}

bool CZelvanDoc::HasNext() const {
    return m_posCurrent != m_history.end() && std::next(m_posCurrent) != m_history.end();
}

// Works only on the image passed in, so that a failure leaves the document as it was. The view is
// checked first, and its size is used only when it passes.
Problem CZelvanDoc::PrepareImage(const FractalView& view, DibImage& image) {
    if (const std::string problem = view.Problem(); !problem.empty())
        return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
    if (!image.Create(view.Width(), view.Height())) {
        return Problem::Of(Problem::Kind::OutOfMemory,
                           QString::fromStdString(OutOfMemoryText(view.Record())));
    }
    return {};
}

void CZelvanDoc::Report(const Problem& problem) const {
    if (!problem.ok())
        DocHost().Report(problem);
}

void CZelvanDoc::ShowPrepared(bool compute, DibImage image) {
    // Needs a current entry, which is read below. The number changes before anything is shown, so
    // that answers to questions about the former view no longer match.
    ++m_nViewsShown;
    m_view = *m_posCurrent;
    // Stops the worker and releases the old image before the new one moves in. The first update
    // therefore reaches the views while there is no image, and the second once the background is
    // filled.
    DeleteContents();
    UpdateAllViews(nullptr, 0);
    m_image = std::move(image);
    FillBackground(m_image, WindowColor());
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE);
    // Posted, not called, so the caller finishes its own work before the computation starts.
    if (compute)
        PostCommand(this, ID_FRACTAL_COMPUTE);
}

Problem CZelvanDoc::ShowHistoryEntry(bool compute) {
    if (m_posCurrent == m_history.end())
        return {};
    DibImage image;
    Problem problem = PrepareImage(*m_posCurrent, image);
    if (problem.ok())
        ShowPrepared(compute, std::move(image));
    return problem;
}

Problem CZelvanDoc::CommitParams() {
    return CommitView(m_view);
}

Problem CZelvanDoc::CommitRecord(const FractalParams& record) {
    return CommitView(FractalView(record).WithColouring(m_view.Colouring()));
}

Problem CZelvanDoc::CommitView(const FractalView& view, bool inPlace) {
    const bool current = m_posCurrent != m_history.end();
    // With the size unchanged, the image and the history entry are reused and only the computation
    // starts over.
    if (inPlace && current && m_image.IsValid() && view.Width() == m_view.Width() &&
        view.Height() == m_view.Height()) {
        if (const std::string problem = view.Problem(); !problem.empty())
            return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
        RecomputeWith(view);
        return {};
    }
    DibImage image;
    // The new image is made while the old one still exists, so a failure costs neither the shown
    // image nor the history. m_view is put back to the current entry because ApplyParams may
    // already have changed it.
    if (Problem problem = PrepareImage(view, image); !problem.ok()) {
        if (current)
            m_view = *m_posCurrent;
        return problem;
    }
    m_view = view;
    // In place, the current entry is overwritten and the entries after it stay; otherwise
    // AddHistoryEntry drops those.
    if (inPlace && current)
        *m_posCurrent = m_view;
    else
        AddHistoryEntry(true);
    ShowPrepared(true, std::move(image));
    return {};
}

Problem CZelvanDoc::CommitDeep(const DeepView& view, bool inPlace) {
    // A deep view carries no settings of its own here: they come from the present record, and the
    // colouring from the present view.
    return CommitView(FractalView::OfDeep(view, m_view.Record()).WithColouring(m_view.Colouring()),
                      inPlace);
}

void CZelvanDoc::Recompute() {
    if (m_posCurrent == m_history.end() || !m_image.IsValid())
        return;
    ++m_nViewsShown;
    *m_posCurrent = m_view;
    // The worker must have ended before the background is filled and the counter zeroed, since it
    // writes both the rows and the count. The zero also matters to OnFractalCompute, which would
    // call back here if it still found all rows done.
    OnFractalStop();
    FillBackground(m_image, WindowColor());
    m_worker.m_nRowsDone.store(0);
    m_nRowsColoured = 0;
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnFractalCompute();
}

void CZelvanDoc::RecomputeWith(const FractalParams& settings) {
    RecomputeWith(m_view.WithSettings(settings));
}

void CZelvanDoc::RecomputeWith(const FractalView& view) {
    m_view = view;
    Recompute();
}

FractalParams CZelvanDoc::ApplyParams(const FractalParams& params) {
    // Only m_view changes: the history and the image wait for CommitParams. When nothing can be
    // shaped, m_view stays as it was and the caller gets the normalised record alone.
    if (const std::optional<FractalParams> shaped = ShapedToWindow(params)) {
        m_view = FractalView(*shaped).WithColouring(m_view.Colouring());
        return *shaped;
    }
    FractalParams normalised = params;
    NormalizeWindow(normalised);
    return normalised;
}

Problem CZelvanDoc::ResizeImage(int32_t width) {
    if (m_posCurrent == m_history.end())
        return {};
    // The entry is changed in place because ShowHistoryEntry reads it from the history. The copy
    // restores it when the image of the new width cannot be made.
    const FractalView before = *m_posCurrent;
    *m_posCurrent = m_posCurrent->ResizedToWidth(width);
    const Problem problem = ShowHistoryEntry(true);
    if (!problem.ok())
        *m_posCurrent = before;
    return problem;
}

// --- navigation ---

Problem CZelvanDoc::ZoomPixels(PixelRect rect) {
    const std::optional<FractalView> view = m_view.ZoomedToPixels(rect);
    // A rectangle that gives no view is no error: nothing changes and nothing is reported.
    return view ? CommitView(*view) : Problem{};
}

Problem CZelvanDoc::ZoomAround(int32_t x, int32_t y, double factor, bool burst, ZoomAnchor anchor) {
    const std::optional<FractalView> view = m_view.ZoomedAround(x, y, factor, anchor);
    if (!view)
        return {};
    // Zooms this close to the one before make one view together.
    constexpr qint64 kBurstMilliseconds = 600;
    // The time runs from the previous zoom, not from the first: with pauses of 400 and 500 ms
    // three zooms share one history entry, and a fourth after 700 ms adds its own. A view shown in
    // between by other means changes m_nViewsShown and also ends the burst.
    const bool inPlace = burst && m_lastBurstZoom.isValid() &&
                         m_lastBurstZoom.elapsed() < kBurstMilliseconds &&
                         m_nViewsShown == m_nBurstView;
    const Problem problem = CommitView(*view, inPlace);
    // Read after the commit, which has itself raised the number.
    m_nBurstView = m_nViewsShown;
    if (burst)
        m_lastBurstZoom.start();
    else
        m_lastBurstZoom.invalidate();
    return problem;
}

Problem CZelvanDoc::Pan(int32_t dx, int32_t dy) {
    return CommitView(m_view.Panned(dx, dy));
}

Problem CZelvanDoc::CommitJulia(const FractalParams& record, const MpReal& re, const MpReal& im) {
    FractalParams p = record;
    p.juliaRe = re.ToDouble();
    p.juliaIm = im.ToDouble();
    const FractalView before = m_view;
    ApplyParams(p);
    // Compares the full constant with its nearest doubles. 0.5 is exact in a double and takes the
    // ordinary way; 0.1 given with 200 bits differs from its double and goes on to the deep view.
    if (mpfr_cmp_d(re.get(), p.juliaRe) == 0 && mpfr_cmp_d(im.get(), p.juliaIm) == 0)
        return CommitParams();
    // A finer constant than doubles hold is kept to its every bit.
    DeepView view = m_view.AsDeep();
    view.juliaRe = re;
    view.juliaIm = im;
    FitPrecision(view);
    const Problem problem = CommitDeep(view);
    // ApplyParams has already replaced m_view, and CommitView puts it back only when there is a
    // current entry.
    if (!problem.ok())
        m_view = before;
    return problem;
}

PointReadout CZelvanDoc::ReadOut(int32_t x, int32_t y, bool withOrbit) {
    const std::optional<uint32_t> count = m_worker.CountAt(x, y);
    if (!m_view.IsDeep())
        return m_view.ReadOut(x, y, count);
    // The glance serves at once; the probe's digits replace its own when they have come. Until
    // then Ask returns null and Answered later leads to PointProbed. A count the glance already
    // has is kept.
    PointReadout point = DeepPointGlance(m_view.Deep(), x, y, count);
    if (const PointProbe::Answer* answer =
            m_probe.Ask({m_nViewsShown, x, y, withOrbit}, m_view.Deep(), count)) {
        point.re = answer->readout.re;
        point.im = answer->readout.im;
        if (!point.count)
            point.count = answer->readout.count;
    }
    return point;
}

std::vector<OrbitSegment> CZelvanDoc::Orbit(int32_t x, int32_t y) {
    if (!m_view.IsDeep())
        return OrbitSegments(m_view, x, y);
    // The orbit flag is part of the question. While an orbit is drawn, ReadOut should be called
    // with withOrbit true for the same pixel, or the two calls would keep replacing each other's
    // question.
    const PointProbe::Answer* answer =
        m_probe.Ask({m_nViewsShown, x, y, true}, m_view.Deep(), m_worker.CountAt(x, y));
    return answer ? answer->orbit : std::vector<OrbitSegment>{};
}

// --- computing ---

void CZelvanDoc::OnFractalCompute() {
    if (!m_image.IsValid() || IsComputing())
        return;
    // A stopped computation goes on from the rows it has; a finished one starts over. Recompute
    // zeroes the counter before it calls this method again, so the two do not loop.
    if (RowsDone() >= m_view.Height()) {
        Recompute();
        return;
    }
    // The data of the pixels is kept once a colouring needs it, and then while it covers the
    // image, so that other colourings need no new computation.
    const bool withData = NeedsPixelData(m_view.Colouring()) || DataCoversImage();
    if (withData && !DataCoversImage()) {
        if (!m_data.Allocate(m_image.Width(), m_image.Height())) {
            Report(Problem::Of(Problem::Kind::OutOfMemory,
                               QString::fromStdString(OutOfMemoryText(m_view.Record()))));
            return;
        }
        // Rows computed before have no data: computed again with it.
        if (RowsDone() > 0) {
            FillBackground(m_image, WindowColor());
            m_worker.m_nRowsDone.store(0);
        }
        m_nRowsColoured = 0;
    }
    // Notes whether this run fills m_data, which the worker receives only in that case.
    m_bDataFilled = withData;
    m_worker.Start(m_view, m_image, this, kAllThreads, withData ? &m_data : nullptr);
}

void CZelvanDoc::OnFractalStop() {
    m_worker.Stop();
}

void CZelvanDoc::PostRenderProgress() {
    // The worker runs only while the document exists: it is stopped before the document goes.
    PostCommand(this, ID_RENDER_PROGRESS);
}

void CZelvanDoc::OnRenderProgress() {
    // A reference orbit that would not fit in memory ends the computation before any row.
    if (m_worker.OutOfMemory() && !m_worker.IsRunning() && m_view.IsDeep()) {
        const DeepView& deep = m_view.Deep();
        DocHost().ShowReady();
        Report(Problem::Of(
            Problem::Kind::OutOfMemory,
            Zelvan::tr("Mémoire insuffisante pour l'orbite de référence à la limite de %1 "
                       "itérations : elle peut prendre jusqu'à %2 Mo, pour %3 Mo disponibles. "
                       "Choisissez une limite plus basse.")
                .arg(deep.maxIter)
                .arg(Megabytes(ReferenceBytesAtMost(deep)))
                .arg(Megabytes(ReferenceMemoryBudget()))));
        return;
    }
    // Read once, so that the tests and the percentage agree while the worker goes on. In 64 bits
    // the product with 100 cannot overflow; 300 rows of 480 show as 62 %.
    const int64_t rows = RowsDone();
    if (NeedsPixelData(m_view.Colouring()))
        ColourComputedRows();
    if (rows >= m_view.Height()) {
        // The worker ends right after it posts the notice of its last row. Waiting for that
        // here, the repaint below sees no worker and draws the size handle and the
        // selection, which only a finished image shows and no later paint may come to draw.
        OnFractalStop();
        DocHost().ShowReady();
    } else if (rows > 0) {
        DocHost().ShowStatus(
            Zelvan::tr("Calcul en cours (%1 %)").arg(rows * 100 / m_view.Height()));
    }
    UpdateAllViews(nullptr, RDW_INVALIDATE);
}

uint32_t CZelvanDoc::WindowColor() {
    return DocHost().WindowColor();
}

void CZelvanDoc::WithWorkerPaused(const std::function<void(const DibImage&)>& action) {
    // Noted before the stop, so that a document that was not computing is not set to work
    // afterwards. The action sees the image while no worker writes to it.
    const bool wasComputing = IsComputing();
    OnFractalStop();
    action(m_image);
    if (wasComputing)
        OnFractalCompute();
}

QString CZelvanDoc::EquationText() const {
    // Julia's c is shown from the record's doubles, even when a deep view holds a finer constant.
    const FractalParams& p = m_view.Record();
    const QString set = p.isJulia
                            ? Zelvan::tr("Julia  c = %1")
                                  .arg(QString::fromStdString(ComplexText(p.juliaRe, p.juliaIm)))
                            : Zelvan::tr("Ensemble de Mandelbrot");
    // Both texts are filled in by one arg call, so a percent sign in the first cannot be taken for
    // the place of the second.
    return QString::fromUtf8("z\u00B4 = z%1 + c   %2")
        .arg(QString::fromStdString(ExponentText(p)), set);
}

// --- framework steps ---

void CZelvanDoc::DeleteContents() {
    // First of all, since the worker may still be writing into the image and the pixel data
    // released below. The counters return to zero so that the next computation begins at the first
    // row.
    m_worker.Stop();
    m_worker.m_nRowsDone.store(0);
    m_image.Release();
    m_data = PixelData();
    m_bDataFilled = false;
    m_nRowsColoured = 0;
}

bool CZelvanDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    m_view = FractalView();
    // Makes the default view the current entry, which ShowHistoryEntry then reads. OpenNewDocument
    // bypasses this method, so that its documents do not begin with a view of the defaults.
    AddHistoryEntry(true);
    Report(ShowHistoryEntry(true));
    return true;
}
