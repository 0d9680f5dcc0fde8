/*
 * Holds a fractal view either as a record of doubles or, when m_deep is set, in full precision,
 * and works out the views that zooms, pans, resizes and new settings lead to. A zoom of a record
 * is tried in doubles first; when its window comes out past the zoom wall, it is worked out again
 * from the pixels in full precision. OfDeep turns the result back into a record wherever
 * ParamsFromDeepView gives one. A deep view keeps a record too, for its sides and settings, so
 * both must change together. Changes return a new view, and Keeping hands the colouring on to it.
 */
#include "fractal_view.h"

#include <algorithm>
#include <cmath>

#include "deep_orbit.h"
#include "deep_readout.h"
#include "kernels.h"

namespace {

// The zoom is 4 over the window's height, whichever of y1 and y2 is larger. Equal edges count as
// not past the wall, which also avoids dividing by zero.
bool PastZoomWall(const FractalParams& p) {
    const double bottom = std::min(p.y1, p.y2), top = std::max(p.y1, p.y2);
    return top > bottom && 4.0 / (top - bottom) > kZoomWall;
}

PixelRect Normalized(PixelRect rect) {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// record with the window from the sample of rect's lower-left pixel to that of its
// upper-right one.
FractalParams WithWindowOfPixels(FractalParams record, PixelRect rect) {
    rect = Normalized(rect);
    // Both corners are worked out before either is stored: PixelToComplex reads the very window
    // that is replaced below.
    const ComplexPoint lowerLeft = PixelToComplex(record, rect.left, rect.bottom);
    const ComplexPoint upperRight = PixelToComplex(record, rect.right, rect.top);
    record.x1 = lowerLeft.re, record.y1 = lowerLeft.im;
    record.x2 = upperRight.re, record.y2 = upperRight.im;
    return record;
}

// The image of p takes the shape of height over width `aspect`, its pixel count staying about
// the same.
void TakeShape(double aspect, FractalParams& p) {
    // A 300 x 300 image taking aspect 0.5 has sqrt(90000 / 0.5) = 424.3 for its width, so it
    // becomes 424 x 212.
    const ImageSides sides = SidesOfAspect(double(int64_t(p.width) * int64_t(p.height)), aspect);
    FitSides(sides.width, sides.height, p);
}

}  // namespace

FractalView::FractalView() : m_record(DefaultParams()) {}

FractalView::FractalView(const FractalParams& record) : m_record(record) {}

FractalView FractalView::OfDeep(const DeepView& view, const FractalParams& settings) {
    if (ParamsFromDeepView(view)) {
        FractalView record(RecordOfDeepView(view, settings));
        // The full-precision view stays beside the record, so that a later zoom around a corner
        // can start from it instead of from the rounded window.
        record.m_settledFrom = view;
        return record;
    }
    return AlwaysDeep(view, settings);
}

// Stays deep even where doubles would do; Settled makes that choice later. The record beside it
// supplies the sides and the settings.
FractalView FractalView::AlwaysDeep(const DeepView& view, const FractalParams& settings) {
    FractalView deep;
    deep.m_record = RecordOfDeepView(view, settings);
    deep.m_deep = view;
    return deep;
}

FractalView FractalView::WithColouring(const ::Colouring& colouring) const {
    FractalView coloured = *this;
    coloured.m_colouring = colouring;
    return coloured;
}

// Views built from a record or a deep view start without this view's colouring, so the methods
// below pass their results through here.
FractalView FractalView::Keeping(FractalView view) const {
    view.m_colouring = m_colouring;
    return view;
}

// A view that AlwaysDeep made becomes a record here if it can; a record comes back unchanged,
// m_settledFrom included.
FractalView FractalView::Settled() const {
    return m_deep ? Keeping(OfDeep(*m_deep, m_record)) : *this;
}

FractalView FractalView::WithNormalizedWindow() const {
    if (m_deep)
        return *this;
    FractalParams record = m_record;
    NormalizeWindow(record);
    return Keeping(FractalView(record));
}

uint32_t FractalView::Limit() const {
    return m_deep ? m_deep->maxIter : MaxIterations(m_record.quality);
}

std::string FractalView::Problem() const {
    if (!m_deep)
        return ParamsProblem(m_record);
    // The record's window and constant are only the nearest doubles of the deep view's,
    // which may lie beyond them: those are checked as the deep view's own.
    FractalParams settings = m_record;
    // With a plain window and constant put in, ParamsProblem can only object to the sides, the
    // quality or the exponent.
    settings.x1 = settings.y1 = -2.0;
    settings.x2 = settings.y2 = 2.0;
    settings.juliaRe = settings.juliaIm = 0.0;
    if (std::string problem = ParamsProblem(settings); !problem.empty())
        return problem;
    return DeepViewProblem(*m_deep);
}

DeepView FractalView::AsDeep() const {
    return m_deep ? *m_deep : DeepViewFromParams(m_record);
}

// Only the deep path refuses an empty rectangle. In doubles, a rectangle without height gives
// equal edges, which ShapedToWindow widens to -2 .. 2.
std::optional<FractalView> FractalView::ZoomedToPixels(PixelRect rect) const {
    if (!m_deep) {
        const FractalParams record = WithWindowOfPixels(m_record, rect);
        if (!PastZoomWall(record))
            return Keeping(FractalView(ShapedToWindow(record).value_or(record)));
    }
    rect = Normalized(rect);
    if (rect.left == rect.right || rect.top == rect.bottom)
        return std::nullopt;
    FractalParams shaped = m_record;
    TakeShape(double(rect.bottom - rect.top) / double(rect.right - rect.left), shaped);
    return Keeping(OfDeep(ZoomDeepRect(AsDeep(), rect, shaped.width, shaped.height), m_record));
}

// Unlike ZoomedToPixels, this does not reshape the image: a record keeps its sides, and a deep
// view gets one pixel for each pixel of rect, at least 1 a side.
FractalView FractalView::WindowOfPixels(PixelRect rect) const {
    if (!m_deep) {
        const FractalParams record = WithWindowOfPixels(m_record, rect);
        if (!PastZoomWall(record))
            return Keeping(FractalView(record));
    }
    rect = Normalized(rect);
    return Keeping(AlwaysDeep(ZoomDeepRect(AsDeep(), rect, std::max(1, rect.right - rect.left),
                                           std::max(1, rect.bottom - rect.top)),
                              m_record));
}

std::optional<FractalView> FractalView::ZoomedAround(int32_t x, int32_t y, double factor,
                                                     ZoomAnchor anchor) const {
    // In doubles the fixed point is the pixel's upper-left corner whatever the anchor, which only
    // the deep path reads.
    if (!m_deep) {
        const FractalParams& p = m_record;
        const ComplexPoint c = PixelToComplex(p, x, y);
        FractalParams record = p;
        // Each edge's distance to the fixed point is divided by factor. With edges -2 and 2, c.re
        // = 1 and factor 2, they become -0.5 and 1.5, and the point stays at three quarters of the
        // width.
        record.x1 = c.re + (p.x1 - c.re) / factor;
        record.x2 = c.re + (p.x2 - c.re) / factor;
        record.y1 = c.im + (p.y1 - c.im) / factor;
        record.y2 = c.im + (p.y2 - c.im) / factor;
        if (!PastZoomWall(record)) {
            // Refuses a width that has collapsed to nothing in doubles, and NaN edges as well.
            if (!(record.x2 > record.x1))
                return std::nullopt;
            return Keeping(FractalView(record));
        }
    }
    // Worked out in full precision from the pixel, not from the rounded window.
    const DeepView& from =
        anchor == ZoomAnchor::Corner && m_settledFrom ? *m_settledFrom : AsDeep();
    // If the result settles into a record, it remembers this deep view, and the next corner zoom
    // that needs full precision goes on from there.
    return Keeping(OfDeep(ZoomDeepAround(from, x, y, factor, anchor), m_record));
}

FractalView FractalView::Panned(int32_t dx, int32_t dy) const {
    // The window moves against the image: dragging a 300 pixel wide image by dx = 10 shows the old
    // columns -10 to 290.
    const PixelRect moved{-dx, -dy, Width() - dx, Height() - dy};
    if (!m_deep)
        return Keeping(FractalView(WithWindowOfPixels(m_record, moved)));
    // The rectangle has the view's own sides, so it is not empty while they are at least 1, and a
    // deep view then gets a value from ZoomedToPixels.
    return *ZoomedToPixels(moved);
}

FractalView FractalView::ResizedToWidth(int32_t width) const {
    // The height follows the window's shape, truncated.
    const FractalParams& p = m_record;
    const double height = m_deep ? std::trunc(double(width) / m_deep->width * m_deep->height)
                                 : std::trunc((double(width) / (p.x2 - p.x1)) * (p.y2 - p.y1));
    FractalView resized = *this;
    // The remembered deep view has the former sides and would bring them back at the next corner
    // zoom.
    resized.m_settledFrom.reset();
    FitSides(double(width), height, resized.m_record);
    if (resized.m_deep) {
        // The sides are copied after FitSides, which may have reduced them, so that record and
        // deep view agree.
        resized.m_deep->width = resized.m_record.width;
        resized.m_deep->height = resized.m_record.height;
    }
    return resized;
}

FractalView FractalView::WithSettings(const FractalParams& settings) const {
    FractalParams record = m_record;
    // Each part of a deep constant whose nearest double the settings keep keeps its bits.
    const bool sameKind = record.isJulia == settings.isJulia;
    // A change between Julia and the other kind replaces both parts, even when their doubles are
    // equal.
    const bool sameRe = sameKind && record.juliaRe == settings.juliaRe;
    const bool sameIm = sameKind && record.juliaIm == settings.juliaIm;
    record.exponent = settings.exponent;
    record.isJulia = settings.isJulia;
    record.juliaRe = settings.juliaRe;
    record.juliaIm = settings.juliaIm;
    record.quality = settings.quality;
    record.grayscale = settings.grayscale;
    record.invert = settings.invert;
    record.infiniteColor = settings.infiniteColor;
    if (!m_deep)
        return Keeping(FractalView(record));
    // The quality goes only into the record: maxIter is left alone here and is changed by
    // WithLimit.
    DeepView deep = *m_deep;
    deep.exponent = record.exponent;
    deep.isJulia = record.isJulia != 0;
    if (!sameRe)
        deep.juliaRe = MpReal(record.juliaRe, 64);
    if (!sameIm)
        deep.juliaIm = MpReal(record.juliaIm, 64);
    // Runs only when a part was replaced, as the new part comes with 64 bits whatever the view's
    // precision.
    if (!sameRe || !sameIm)
        FitPrecision(deep);
    deep.grayscale = record.grayscale;
    deep.invert = record.invert;
    deep.infiniteColor = record.infiniteColor;
    // OfDeep decides afresh whether the changed view can be a record.
    return Keeping(OfDeep(deep, record));
}

// A deep view takes any limit, a record only those of the qualities: 512 makes its quality 1,
// while 1000 leaves it as it was.
FractalView FractalView::WithLimit(uint32_t limit) const {
    FractalView changed = *this;
    changed.m_settledFrom.reset();
    // A quality's limit makes that quality the record's, as its item would.
    if (const std::optional<int32_t> quality = QualityOfLimit(limit))
        changed.m_record.quality = *quality;
    if (changed.m_deep)
        changed.m_deep->maxIter = limit;
    return changed;
}

FractalView FractalView::WithWholeWindow() const {
    if (!m_deep) {
        FractalParams whole = m_record;
        whole.x1 = whole.y1 = -2.0;
        whole.x2 = whole.y2 = 2.0;
        return Keeping(FractalView(whole));
    }
    DeepView whole = *m_deep;
    // Setting the value to zero keeps the number's precision.
    mpfr_set_zero(whole.centreRe.get(), 1);
    mpfr_set_zero(whole.centreIm.get(), 1);
    whole.extent = FloatExp(4.0);
    return Keeping(AlwaysDeep(whole, m_record));
}

void FractalView::SamplePoint(int32_t x, int32_t y, MpReal& re, MpReal& im) const {
    if (m_deep) {
        ::SamplePoint(*m_deep, x, y, re, im);
        return;
    }
    const ComplexPoint c = PixelToComplex(m_record, x, y);
    // 53 bits hold a double exactly, so nothing is rounded.
    re = MpReal(c.re, 53);
    im = MpReal(c.im, 53);
}

// A count already computed is used only by a deep view; for a record the kernel counts the point
// again.
PointReadout FractalView::ReadOut(int32_t x, int32_t y, std::optional<uint32_t> computed) const {
    if (m_deep)
        return DeepPointAt(*m_deep, x, y, computed);
    const uint32_t limit = MaxIterations(m_record.quality);
    const ComplexPoint c = PixelToComplex(m_record, x, y);
    // Numbers as the C library writes them in the C locale, whatever the user's locale.
    return {FormatFixed(c.re, 4),
            FormatFixed(c.im, 4),
            KernelOf(m_record)(m_record, c.re, c.im, limit),
            limit,
            c.re,
            c.im};
}

std::string FractalView::ZoomText() const {
    if (m_deep)
        return DeepZoomText(m_deep->extent);
    // The text goes by the window's width, where the zoom wall goes by its height: a width of 0.5
    // reads 8.
    return FormatFixed(4.0 / (m_record.x2 - m_record.x1), 0);
}

double FractalView::Aspect() const {
    // A deep view's double window may have equal edges; its pixels are square.
    const FractalParams& p = m_record;
    return m_deep ? double(p.width) / p.height : (p.x2 - p.x1) / (p.y2 - p.y1);
}

// The absolute value keeps the ratio positive for a window with reversed edges.
double FractalView::HeightOverWidth() const {
    const FractalParams& p = m_record;
    return m_deep ? double(p.height) / double(p.width) : std::abs((p.y2 - p.y1) / (p.x2 - p.x1));
}

PixelPoint FractalView::PixelOf(double re, double im) const {
    // A deep view places points in full precision: its record's window may have equal edges.
    return m_deep ? DeepPixelOf(*m_deep, re, im) : ComplexToPixel(m_record, re, im);
}

PixelPoint FractalView::PixelOf(const MpReal& re, const MpReal& im) const {
    if (m_deep)
        return DeepComplexToPixel(*m_deep, re, im);
    // A record's window is made of doubles, so the point is rounded to them first.
    return ComplexToPixel(m_record, re.ToDouble(), im.ToDouble());
}

// A window far narrower than it is high gives 1 x 2000, not 1 x 600,000,000.
void FitSides(double width, double height, FractalParams& p) {
    const double longest = std::max(width, height);
    if (longest > kMaxShapedSide) {
        // Both sides shrink by one factor: 4000 x 1000 becomes 2000 x 500. An infinite height
        // gives a scale of 0, then a width of 0 and a NaN height, and so 1 x 1.
        const double scale = kMaxShapedSide / longest;
        width = std::floor(width * scale + 0.5);
        height = std::floor(height * scale + 0.5);
    }
    // NaN and anything below 1 (an empty or reversed window) become 1.
    p.width = width >= 1.0 ? int32_t(std::min(width, double(kMaxShapedSide))) : 1;
    p.height = height >= 1.0 ? int32_t(std::min(height, double(kMaxShapedSide))) : 1;
}

std::optional<FractalParams> ShapedToWindow(const FractalParams& record) {
    FractalParams p = record;
    // Comes before the divisions below: it leaves no equal or reversed edges, so both extents are
    // positive.
    NormalizeWindow(p);
    if (4.0 / (p.y2 - p.y1) > kZoomWall)
        return std::nullopt;
    TakeShape((p.y2 - p.y1) / (p.x2 - p.x1), p);
    return p;
}
