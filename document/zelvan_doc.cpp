#include "zelvan_doc.h"

#include <cmath>

#include "command_event.h"
#include "doc_template.h"
#include "document_host.h"
#include "kernels.h"
#include "resource_ids.h"
#include "update_hints.h"

FractalParams g_newDocParams;
int g_newDocMode = NEWDOC_DEFAULT;

void InitNewDocParams() {
    g_newDocParams = DefaultParams();
}

CZelvanDoc* OpenNewFractal(CMultiDocTemplate& docTemplate, const FractalParams& record,
                           NewDocMode mode) {
    CZelvanDoc* doc = CZelvanDoc::OpenNewDocument(docTemplate, mode);
    if (!doc)
        return nullptr;
    if (mode == NEWDOC_NO_COMPUTE) {
        doc->ClearHistory();
        doc->ApplyParams(record);
        doc->Report(doc->CommitParams());
    } else {
        doc->Report(doc->CommitRecord(record));
    }
    return doc;
}

CZelvanDoc* CZelvanDoc::OpenNewDocument(CMultiDocTemplate& docTemplate, NewDocMode mode) {
    g_newDocMode = mode;
    auto* doc = static_cast<CZelvanDoc*>(docTemplate.OpenDocumentFile(QString()));
    g_newDocMode = NEWDOC_DEFAULT;
    return doc;
}

CZelvanDoc::CZelvanDoc() : m_posCurrent(m_history.end()) {
    OnCommand(ID_FRACTAL_COMPUTE, [this] { OnFractalCompute(); });
    OnUpdateCommandUI(ID_FRACTAL_COMPUTE, [this](CCmdUI& ui) {
        ui.Enable(!IsComputing() && m_image.IsValid() && !IsAnimating());
    });
    OnCommand(ID_FRACTAL_STOP, [this] { OnFractalStop(); });
    OnUpdateCommandUI(ID_FRACTAL_STOP,
                      [this](CCmdUI& ui) { ui.Enable(IsComputing() && !IsAnimating()); });
    OnCommand(ID_VIEW_PREVIOUS, [this] {
        if (!HasPrevious())
            return;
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
    OnCommand(ID_FILE_EXPORT, [this] { OnFileExport(); });
    OnUpdateCommandUI(ID_INDICATOR_EQUATION, [this](CCmdUI& ui) { ui.SetText(EquationText()); });
    RegisterSettingsCommands();
}

CZelvanDoc::~CZelvanDoc() {
    m_worker.Stop();
}

// --- history ---

void CZelvanDoc::AddHistoryEntry(bool append) {
    if (m_posCurrent != m_history.end()) {
        m_history.erase(std::next(m_posCurrent), m_history.end());
    }
    if (append)
        m_posCurrent = m_history.insert(m_history.end(), HistoryEntry{m_params, m_deep});
}

size_t CZelvanDoc::HistoryIndex() const {
    return size_t(
        std::distance(m_history.begin(), std::list<HistoryEntry>::const_iterator(m_posCurrent)));
}

bool CZelvanDoc::HasPrevious() const {
    return m_posCurrent != m_history.end() && m_posCurrent != m_history.begin();
}

bool CZelvanDoc::HasNext() const {
    return m_posCurrent != m_history.end() && std::next(m_posCurrent) != m_history.end();
}

void CZelvanDoc::ClearHistory() {
    m_history.clear();
    m_posCurrent = m_history.end();
}

Problem CZelvanDoc::PrepareImage(const FractalParams& p, DibImage& image) {
    if (const std::string problem = ParamsProblem(p); !problem.empty())
        return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
    if (!image.Create(p.width, p.height)) {
        return Problem::Of(Problem::Kind::OutOfMemory, QString::fromStdString(OutOfMemoryText(p)));
    }
    return {};
}

void CZelvanDoc::Report(const Problem& problem) const {
    if (!problem.ok())
        DocHost().Report(problem);
}

void CZelvanDoc::ShowPrepared(bool compute, DibImage image) {
    ++m_nViewsShown;
    m_params = m_posCurrent->params;
    m_deep = m_posCurrent->deep;
    DeleteContents();
    UpdateAllViews(nullptr, 0);
    m_image = std::move(image);
    FillBackground(m_image, WindowColor());
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (compute)
        PostCommand(this, ID_FRACTAL_COMPUTE);
}

Problem CZelvanDoc::ShowHistoryEntry(bool compute) {
    if (m_posCurrent == m_history.end())
        return {};
    DibImage image;
    Problem problem = PrepareEntryImage(*m_posCurrent, image);
    if (problem.ok())
        ShowPrepared(compute, std::move(image));
    return problem;
}

Problem CZelvanDoc::CommitParams() {
    DibImage image;
    Problem problem = PrepareImage(m_params, image);
    if (!problem.ok()) {
        if (m_posCurrent != m_history.end())
            m_params = m_posCurrent->params;
        return problem;
    }
    m_deep.reset();
    AddHistoryEntry(true);
    ShowPrepared(true, std::move(image));
    return {};
}

Problem CZelvanDoc::CommitRecord(const FractalParams& record) {
    m_params = record;
    return CommitParams();
}

void CZelvanDoc::Recompute() {
    if (m_posCurrent == m_history.end() || !m_image.IsValid())
        return;
    ++m_nViewsShown;
    SyncDeepSettings();
    *m_posCurrent = HistoryEntry{m_params, m_deep};
    OnFractalStop();
    if (!IsQuiet())
        FillBackground(m_image, WindowColor());
    m_worker.m_nRowsDone.store(0);
    if (!IsQuiet())
        UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnFractalCompute();
}

Problem CZelvanDoc::RecomputeRecord(const FractalParams& record) {
    if (m_posCurrent == m_history.end() || !m_image.IsValid() || m_deep ||
        record.width != m_params.width || record.height != m_params.height) {
        return CommitRecord(record);
    }
    if (const std::string problem = ParamsProblem(record); !problem.empty())
        return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
    m_params = record;
    Recompute();
    return {};
}

// A window far narrower than it is high gives 1 x 2000, not 1 x 600,000,000.
void FitSides(double width, double height, FractalParams& p) {
    const double longest = std::max(width, height);
    if (longest > kMaxShapedSide) {
        const double scale = kMaxShapedSide / longest;
        width = std::floor(width * scale + 0.5);
        height = std::floor(height * scale + 0.5);
    }
    // NaN and anything below 1 (an empty or reversed window) become 1.
    p.width = width >= 1.0 ? int32_t(std::min(width, double(kMaxShapedSide))) : 1;
    p.height = height >= 1.0 ? int32_t(std::min(height, double(kMaxShapedSide))) : 1;
}

FractalParams CZelvanDoc::ApplyParams(const FractalParams& params) {
    FractalParams p = params;
    NormalizeWindow(p);
    const double aspect = (p.y2 - p.y1) / (p.x2 - p.x1);
    if (4.0 / (p.y2 - p.y1) > kZoomWall)
        return p;
    // The pixel count stays about the same and the image takes the window's shape.
    const ImageSides sides = SidesOfAspect(double(int64_t(p.width) * int64_t(p.height)), aspect);
    FitSides(sides.width, sides.height, p);
    m_params = p;
    return p;
}

Problem CZelvanDoc::ResizeImage(int32_t width) {
    if (m_posCurrent == m_history.end())
        return {};
    const HistoryEntry before = *m_posCurrent;
    // The height follows the window's shape, truncated.
    const double height = m_deep ? std::trunc(double(width) / m_deep->width * m_deep->height)
                                 : std::trunc((double(width) / (m_params.x2 - m_params.x1)) *
                                              (m_params.y2 - m_params.y1));
    FitSides(double(width), height, m_posCurrent->params);
    if (m_posCurrent->deep) {
        m_posCurrent->deep->width = m_posCurrent->params.width;
        m_posCurrent->deep->height = m_posCurrent->params.height;
    }
    const Problem problem = ShowHistoryEntry(true);
    if (!problem.ok())
        *m_posCurrent = before;
    return problem;
}

// --- computing ---

void CZelvanDoc::OnFractalCompute() {
    if (!m_image.IsValid() || IsComputing())
        return;
    if (RowsDone() >= m_params.height) {
        Recompute();
        return;
    }
    m_worker.Start(m_deep ? FractalView::OfDeep(*m_deep, m_params) : FractalView(m_params), m_image,
                   this);
}

void CZelvanDoc::OnFractalStop() {
    m_worker.Stop();
}

void CZelvanDoc::PostRenderProgress() {
    // The worker runs only while the document exists: it is stopped before the document goes.
    PostCommand(this, ID_RENDER_PROGRESS);
}

void CZelvanDoc::OnRenderProgress() {
    // A quiet worker posts only its final notice, which the animation export may receive
    // before its frame has ended: a finished image is reported all the same.
    const int64_t rows = RowsDone();
    if (rows >= m_params.height) {
        // The worker ends right after it posts the notice of its last row. Waiting for that
        // here, the repaint below sees no worker and draws the size handle and the
        // selection, which only a finished image shows and no later paint may come to draw.
        OnFractalStop();
        DocHost().ShowReady();
    } else if (rows > 0 && !IsQuiet()) {
        DocHost().ShowStatus(
            QStringLiteral("Calcul en cours (%1 %)").arg(rows * 100 / m_params.height));
    }
    UpdateAllViews(nullptr, RDW_INVALIDATE);
}

uint32_t CZelvanDoc::WindowColor() {
    return DocHost().WindowColor();
}

void CZelvanDoc::WithWorkerPaused(const std::function<void(const DibImage&)>& action) {
    const bool wasComputing = IsComputing();
    OnFractalStop();
    action(m_image);
    if (wasComputing)
        OnFractalCompute();
}

QString CZelvanDoc::EquationText() const {
    const QString set =
        m_params.isJulia
            ? QStringLiteral("Julia  c = %1")
                  .arg(QString::fromStdString(ComplexText(m_params.juliaRe, m_params.juliaIm)))
            : QStringLiteral("Ensemble de Mandelbrot");
    return QString::fromUtf8("z\u00B4 = z%1 + c   %2")
        .arg(QString::fromStdString(ExponentText(m_params)), set);
}

// --- framework steps ---

void CZelvanDoc::DeleteContents() {
    m_worker.Stop();
    m_worker.m_nRowsDone.store(0);
    m_image.Release();
}

bool CZelvanDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    m_params = g_newDocParams;
    const int mode = g_newDocMode;
    AddHistoryEntry(mode != NEWDOC_EMPTY);
    if (mode != NEWDOC_EMPTY)
        Report(ShowHistoryEntry(mode == NEWDOC_DEFAULT));
    g_newDocMode = NEWDOC_DEFAULT;
    return true;
}
