// Views past the zoom limit of doubles: zooms worked out in full precision, deep views in
// the history, and the way back to records above the limit.
#include "doc_template.h"
#include "fractal_params.h"
#include "kernels.h"
#include "zelvan_doc.h"

namespace {

// Where a record's window is past what doubles resolve: the record's own zoom limit.
bool PastZoomLimit(double y1, double y2) {
    // The zoom is 4 divided by the window's height: a height of 4 gives 1, a height of 0.004 gives
    // 1000. The first test keeps a zero or reversed height out of the division, so callers must
    // pass the smaller y first.
    return y2 > y1 && 4.0 / (y2 - y1) > kZoomWall;
}

}  // namespace

// Gives the zoom code one type to work on, whether the current view is deep or still a record in
// doubles.
DeepView CZelvanDoc::CurrentAsDeep() const {
    return m_deep ? *m_deep : DeepViewFromParams(m_params);
}

Problem CZelvanDoc::PrepareEntryImage(const HistoryEntry& entry, DibImage& image) {
    if (!entry.deep)
        return PrepareImage(entry.params, image);
    // The view is checked before its width and height are used to allocate the image.
    if (const std::string problem = DeepViewProblem(*entry.deep); !problem.empty())
        return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
    if (!image.Create(entry.deep->width, entry.deep->height)) {
        return Problem::Of(Problem::Kind::OutOfMemory,
                           QString::fromStdString(OutOfMemoryText(entry.params)));
    }
    return {};
}

// Copies the settings that a record and a deep view share, from m_params into m_deep. The deep
// view's window is left alone, and without a deep view there is nothing to do.
void CZelvanDoc::SyncDeepSettings() {
    if (!m_deep)
        return;
    m_deep->exponent = Exponent(m_params);
    m_deep->grayscale = m_params.grayscale;
    m_deep->invert = m_params.invert;
    m_deep->infiniteColor = m_params.infiniteColor;
}

// A view that still fits a record is committed as one, which is how zooming out leaves deep mode.
// That record takes its Julia fields from m_params, so callers bringing new ones must set m_params
// first, as CommitJulia and OpenDeep do.
Problem CZelvanDoc::CommitDeep(const DeepView& view, bool inPlace) {
    if (std::optional<FractalParams> record = ParamsFromDeepView(view)) {
        record->isJulia = m_params.isJulia;
        record->juliaRe = m_params.juliaRe;
        record->juliaIm = m_params.juliaIm;
        return inPlace ? RecomputeRecord(*record) : CommitRecord(*record);
    }
    HistoryEntry entry{ShadowRecord(view, m_params), view};
    DibImage image;
    // The image is prepared before the history or the current view changes, so a failure here
    // leaves both as they were.
    if (Problem problem = PrepareEntryImage(entry, image); !problem.ok())
        return problem;
    // In place, the current history entry is overwritten and the history does not grow. With no
    // current entry, the view is added as a new one instead.
    if (inPlace && m_posCurrent != m_history.end()) {
        *m_posCurrent = entry;
    } else {
        m_params = entry.params;
        m_deep = entry.deep;
        AddHistoryEntry(true);
    }
    ShowPrepared(true, std::move(image));
    return {};
}

std::optional<DeepView> CZelvanDoc::ZoomOfPixels(PixelRect rect) const {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    // After the sides are sorted, an empty rectangle gives no view; this also keeps a zero width
    // out of the aspect's division.
    if (rect.left == rect.right || rect.top == rect.bottom)
        return std::nullopt;
    const DeepView current = CurrentAsDeep();
    // The pixel count stays about the same and the image takes the rectangle's shape.
    const double aspect = double(rect.bottom - rect.top) / double(rect.right - rect.left);
    // For an 800 by 600 view and a rectangle 200 wide and 100 high, the aspect is 0.5 and the
    // 480000 pixels become about 980 by 490. The product is taken in 64 bits because two 32-bit
    // sides can overflow.
    const ImageSides sides =
        SidesOfAspect(double(int64_t(current.width) * int64_t(current.height)), aspect);
    FractalParams shaped = m_params;
    FitSides(sides.width, sides.height, shaped);
    return ZoomDeepRect(current, rect, shaped.width, shaped.height);
}

Problem CZelvanDoc::ZoomPixels(PixelRect rect) {
    const std::optional<DeepView> view = ZoomOfPixels(rect);
    // An empty rectangle returns a default Problem, the same value that a successful commit
    // returns.
    return view ? CommitDeep(*view) : Problem{};
}

Problem CZelvanDoc::ZoomDeepAround(int32_t x, int32_t y, double factor, bool inPlace) {
    // The leading :: selects the free function; without it the name would find this member.
    return CommitDeep(::ZoomDeepAround(CurrentAsDeep(), x, y, factor), inPlace);
}

Problem CZelvanDoc::CommitJulia(const FractalParams& record, const MpReal& re, const MpReal& im) {
    const FractalParams before = m_params;
    FractalParams p = ApplyParams(record);
    p.juliaRe = re.ToDouble();
    p.juliaIm = im.ToDouble();
    // Set before either commit: CommitParams takes no record, and CommitDeep reads the Julia
    // fields from here.
    m_params = p;
    // Equality means the doubles hold the constant exactly, as with 0.5, and a plain record is
    // enough. Otherwise the full constant is carried by a deep view, even when the window itself
    // is shallow.
    if (mpfr_cmp_d(re.get(), p.juliaRe) == 0 && mpfr_cmp_d(im.get(), p.juliaIm) == 0)
        return CommitParams();
    DeepView view = DeepViewFromParams(p);
    view.juliaRe = re;
    view.juliaIm = im;
    FitPrecision(view);
    const Problem problem = CommitDeep(view);
    if (!problem.ok())
        m_params = before;
    return problem;
}

CZelvanDoc* OpenNewJulia(CMultiDocTemplate& docTemplate, const FractalParams& record,
                         const MpReal& re, const MpReal& im) {
    return CZelvanDoc::OpenNewDocument(
        docTemplate, [&](CZelvanDoc& doc) { return doc.CommitJulia(record, re, im); });
}

CZelvanDoc* OpenNewZoom(CMultiDocTemplate& docTemplate, const CZelvanDoc& source, PixelRect rect) {
    // The view is worked out from the source first, so an empty rectangle opens no document.
    const std::optional<DeepView> view = source.ZoomOfPixels(rect);
    if (!view)
        return nullptr;
    return CZelvanDoc::OpenNewDocument(docTemplate, [&](CZelvanDoc& doc) {
        // The settings, the equation and the Julia constant go with the window.
        doc.m_params = source.m_params;
        return doc.CommitDeep(*view);
    });
}

bool CZelvanDoc::ZoomGoesDeep(const FractalParams& record) const {
    // A view already deep stays on the deep path. The y bounds are sorted because a record may
    // hold them in either order.
    return m_deep || PastZoomLimit(std::min(record.y1, record.y2), std::max(record.y1, record.y2));
}

FileResult CZelvanDoc::OpenDeep(FractalParams record, const DeepView& view) {
    // Nothing that a file may hold unchecked reaches the renderer.
    if (std::string problem = ParamsProblem(record); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid, problem);
    if (std::string problem = DeepViewProblem(view); !problem.empty())
        return FileResult::Failure(FileErrorKind::Invalid, problem);
    SelectKernel(record);
    // CommitDeep reads m_params, so the file's record goes in first and the earlier one is put
    // back if the commit fails.
    const FractalParams before = m_params;
    m_params = record;
    if (const Problem problem = CommitDeep(view); !problem.ok()) {
        m_params = before;
        return FileResult::Failure(FileErrorKind::Invalid, problem.message.toStdString());
    }
    return {};
}
