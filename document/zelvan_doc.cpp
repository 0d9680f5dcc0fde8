#include "zelvan_doc.h"

#include <QApplication>
#include <QPalette>
#include <cmath>
#include <limits>

#include "colorref.h"
#include "command_event.h"
#include "kernels.h"
#include "mdi_frame.h"
#include "message_box.h"
#include "resource_ids.h"
#include "scroll_view.h"

FractalParams g_newDocParams;
int g_newDocMode = NEWDOC_DEFAULT;

void InitNewDocParams() {
    g_newDocParams = DefaultParams();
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
        if (!ShowHistoryEntry(true))
            ++m_posCurrent;
    });
    OnUpdateCommandUI(ID_VIEW_PREVIOUS,
                      [this](CCmdUI& ui) { ui.Enable(HasPrevious() && !IsAnimating()); });
    OnCommand(ID_VIEW_NEXT, [this] {
        if (!HasNext())
            return;
        ++m_posCurrent;
        if (!ShowHistoryEntry(true))
            --m_posCurrent;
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
        m_posCurrent = m_history.insert(m_history.end(), m_params);
}

size_t CZelvanDoc::HistoryIndex() const {
    return size_t(
        std::distance(m_history.begin(), std::list<FractalParams>::const_iterator(m_posCurrent)));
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

std::string CZelvanDoc::PrepareImage(const FractalParams& p, DibImage& image) {
    std::string problem = ParamsProblem(p);
    if (problem.empty() && !image.Create(p.width, p.height)) {
        problem = "Mémoire insuffisante pour une image de " + std::to_string(p.width) + " x " +
                  std::to_string(p.height) + " pixels.";
    }
    return problem;
}

static bool Reported(const std::string& problem) {
    if (!problem.empty())
        AfxMessageBox(QString::fromStdString(problem), QMessageBox::Warning);
    return problem.empty();
}

void CZelvanDoc::ShowPrepared(bool compute, DibImage image) {
    m_params = *m_posCurrent;
    DeleteContents();
    UpdateAllViews(nullptr, 0);
    m_image = std::move(image);
    FillBackground(m_image, WindowColor());
    UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE);
    if (compute)
        PostCompute();
}

bool CZelvanDoc::ShowHistoryEntry(bool compute) {
    if (m_posCurrent == m_history.end())
        return false;
    DibImage image;
    if (!Reported(PrepareImage(*m_posCurrent, image)))
        return false;
    ShowPrepared(compute, std::move(image));
    return true;
}

std::string CZelvanDoc::TryCommitParams() {
    DibImage image;
    std::string problem = PrepareImage(m_params, image);
    if (!problem.empty()) {
        if (m_posCurrent != m_history.end())
            m_params = *m_posCurrent;
        return problem;
    }
    AddHistoryEntry(true);
    ShowPrepared(true, std::move(image));
    return "";
}

bool CZelvanDoc::CommitParams() {
    return Reported(TryCommitParams());
}

void CZelvanDoc::PostCompute() {
    // To this document's own view, so that the computation starts even when another
    // window has become active before the command arrives.
    QObject* target = FirstView();
    if (!target)
        target = AfxGetMainWnd();
    if (target)
        PostCommand(target, ID_FRACTAL_COMPUTE);
}

void CZelvanDoc::Recompute() {
    if (m_posCurrent == m_history.end() || !m_image.IsValid())
        return;
    *m_posCurrent = m_params;
    OnFractalStop();
    if (!IsQuiet())
        FillBackground(m_image, WindowColor());
    m_worker.m_nRowsDone.store(0);
    if (!IsQuiet())
        UpdateAllViews(nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    OnFractalCompute();
}

// A rounded side kept within 1 .. the largest 32-bit size.
static int32_t ClampedSide(double r) {
    if (!(r >= 1.0))
        return 1;
    if (r > double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(r);
}

bool CZelvanDoc::ApplyParams(FractalParams& params) {
    if (params.x1 == params.x2)
        params.x1 = -2.0, params.x2 = 2.0;
    if (params.y1 == params.y2)
        params.y1 = -2.0, params.y2 = 2.0;
    if (params.x1 > params.x2)
        std::swap(params.x1, params.x2);
    if (params.y1 > params.y2)
        std::swap(params.y1, params.y2);
    const double aspect = (params.y2 - params.y1) / (params.x2 - params.x1);
    if (4.0 / (params.y2 - params.y1) > 6e12)
        return false;
    m_params = params;
    // The pixel count stays about the same and the image takes the window's shape.
    const double n = double(int64_t(m_params.width) * int64_t(m_params.height));
    const ImageSides sides = SidesOfAspect(n, aspect);
    m_params.width = ClampedSide(sides.width);
    m_params.height = ClampedSide(sides.height);
    return true;
}

void CZelvanDoc::ResizeImage(int32_t width) {
    if (m_posCurrent == m_history.end())
        return;
    const FractalParams before = *m_posCurrent;
    const double height =
        (double(width) / (m_params.x2 - m_params.x1)) * (m_params.y2 - m_params.y1);
    m_posCurrent->width = std::max(width, 1);
    m_posCurrent->height =
        height >= 2147483647.0 ? std::numeric_limits<int32_t>::max() : std::max(int32_t(height), 1);
    if (!ShowHistoryEntry(true))
        *m_posCurrent = before;
}

// --- computing ---

void CZelvanDoc::OnFractalCompute() {
    if (!m_image.IsValid() || IsComputing())
        return;
    if (RowsDone() >= m_params.height) {
        Recompute();
        return;
    }
    m_notifyTarget.store(FirstView());
    m_worker.Start(m_params, m_image, this);
}

void CZelvanDoc::OnFractalStop() {
    m_worker.Stop();
}

void CZelvanDoc::PostRenderProgress() {
    if (QObject* target = m_notifyTarget.load())
        PostCommand(target, ID_RENDER_PROGRESS);
}

void CZelvanDoc::OnRenderProgress() {
    // A quiet worker posts only its final notice, which the animation export may receive
    // before its frame has ended: a finished image is reported all the same.
    CMDIFrameWnd* frame = AfxGetMainWnd();
    const int64_t rows = RowsDone();
    if (frame && rows >= m_params.height) {
        frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    } else if (frame && rows > 0 && !IsQuiet()) {
        frame->SetMessageText(
            QStringLiteral("Calcul en cours (%1 %)").arg(rows * 100 / m_params.height));
    }
    UpdateAllViews(nullptr, RDW_INVALIDATE);
}

uint32_t CZelvanDoc::WindowColor() {
    const QColor c = QApplication::palette().color(QPalette::Base);
    return ToColorref(c);
}

void CZelvanDoc::WithWorkerPaused(const std::function<void()>& action) {
    const bool wasComputing = IsComputing();
    OnFractalStop();
    action();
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
        ShowHistoryEntry(mode == NEWDOC_DEFAULT);
    g_newDocMode = NEWDOC_DEFAULT;
    return true;
}
