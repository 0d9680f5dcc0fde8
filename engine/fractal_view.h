#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "colouring.h"
#include "deep_readout.h"
#include "deep_view.h"
#include "deep_zoom.h"
#include "fractal_params.h"

// One view of a fractal, whichever arithmetic it needs. Its record holds the settings
// (exponent, set, constant, quality, colours), the image size and the window in doubles,
// which is what is computed while doubles hold the view. Past the zoom wall, or with a
// limit or a Julia constant that a record cannot carry, the view is deep: its window (and
// constant and limit) in full precision is what is computed, and the record's window is its
// nearest doubles. Only the engine and the file codecs look at which of the two it is;
// everything else works with pixels, and the view decides. A view also has a colouring
// (the palette of counts unless it is given one), which every view made from it keeps.
class FractalView {
  public:
    FractalView();
    explicit FractalView(const FractalParams& record);
    // view with the settings of `settings` that a deep view does not hold (the reserved
    // bytes, and the quality when view's limit is no quality's); the record view when
    // doubles hold view.
    static FractalView OfDeep(const DeepView& view, const FractalParams& settings);
    // view as a deep view even where doubles hold it, with settings' as OfDeep: for what
    // must be computed in full precision all the same (zelvan-render's deep options, the
    // bands of a deep view's poster).
    static FractalView AlwaysDeep(const DeepView& view, const FractalParams& settings);

    const FractalParams& Record() const { return m_record; }
    const ::Colouring& Colouring() const { return m_colouring; }
    FractalView WithColouring(const ::Colouring& colouring) const;
    int32_t Width() const { return m_record.width; }
    int32_t Height() const { return m_record.height; }
    uint32_t Limit() const;
    // Why the view cannot be computed, or an empty text when it can.
    std::string Problem() const;

    // A deep view that doubles hold as its record, which computes it faster; any other view
    // as it is.
    FractalView Settled() const;
    // A record's window normalised as a document takes it (equal edges become -2 .. 2,
    // reversed ones are swapped); a deep view as it is.
    FractalView WithNormalizedWindow() const;

    // --- navigation, in pixels of this view's image ---
    // The window of rect's pixels (edges included, drawn in either direction), the image
    // taking its shape with about as many pixels as this one: a record's window from the
    // samples of the rectangle's corners, normalised, while it stays above the zoom wall;
    // otherwise worked out in full precision. Nothing for a rectangle of no extent past the
    // wall.
    std::optional<FractalView> ZoomedToPixels(PixelRect rect) const;
    // The window of rect's pixels with an image of the rectangle's size (at least 1 x 1), as
    // an animation's end: a record's window from its corners as they are while above the
    // wall, otherwise a deep view in full precision even where doubles would hold it.
    FractalView WindowOfPixels(PixelRect rect) const;
    // Zoomed by factor (2 in, 0.5 out) keeping pixel (x, y)'s point where it is: a
    // record's PixelToComplex point, a deep view's anchor; nothing when a record's window
    // would be empty. The keys' zooms (ZoomAnchor::Corner) of a record that a deep view
    // settled into cross the wall from that view's full precision.
    std::optional<FractalView> ZoomedAround(int32_t x, int32_t y, double factor,
                                            ZoomAnchor anchor = ZoomAnchor::Sample) const;
    // Moved so that the picture follows the pointer by (dx, dy) whole pixels.
    FractalView Panned(int32_t dx, int32_t dy) const;
    // The image at a new width from the size handle; the height follows the window's shape.
    FractalView ResizedToWidth(int32_t width) const;
    // This window with the exponent, set, Julia constant, quality and colours of settings
    // (a deep view keeps its own limit, and each part of its constant with every bit while
    // settings' part is its nearest double).
    FractalView WithSettings(const FractalParams& settings) const;
    // Another limit: a quality's makes that quality the record's; a deep view computes to
    // any limit, a record only to its quality's.
    FractalView WithLimit(uint32_t limit) const;
    // The window -2 .. 2 with this view's settings and image: a record's corners, a deep
    // view's centre 0 and real extent 4 (in full precision still, with its limit and
    // constant), where a zoom video may start.
    FractalView WithWholeWindow() const;
    // The sample point of pixel (x, y) in full precision.
    void SamplePoint(int32_t x, int32_t y, MpReal& re, MpReal& im) const;

    // --- what the window shows of it ---
    // The read-out of pixel (x, y): computed is its count when the image has it; without
    // it the pixel's orbit is iterated (a deep view's only up to kReadOutOrbitLimit).
    PointReadout ReadOut(int32_t x, int32_t y, std::optional<uint32_t> computed) const;
    // The magnification 4 / real extent, as the zoom pane shows it after its sign.
    std::string ZoomText() const;
    // The window's width over its height, and its height over its width whichever way a
    // record's edges run.
    double Aspect() const;
    double HeightOverWidth() const;
    // The pixel of a point, truncated as ComplexToPixel truncates.
    PixelPoint PixelOf(double re, double im) const;
    PixelPoint PixelOf(const MpReal& re, const MpReal& im) const;

    // --- for the engine and the file codecs ---
    bool IsDeep() const { return m_deep.has_value(); }
    // The deep window itself; only for a deep view.
    const DeepView& Deep() const { return *m_deep; }
    // The view in full precision, deep or not.
    DeepView AsDeep() const;

  private:
    // view with this view's colouring.
    FractalView Keeping(FractalView view) const;

    FractalParams m_record;
    std::optional<DeepView> m_deep;
    ::Colouring m_colouring;
    // For a record that a deep view settled into: that view, whose window the record's
    // doubles round. The keys' zooms start from it when they cross the wall again, so that
    // zooming out and back in gives the very view; anything that changes the record drops it.
    std::optional<DeepView> m_settledFrom;
};

// The sides of an image the document shapes itself (to a window, or from the size handle):
// at least 1, and within what the display dialog accepts, scaled down together when a side
// is longer.
void FitSides(double width, double height, FractalParams& p);
// record with its window normalised (equal edges become -2 .. 2, reversed ones are swapped)
// and the image reshaped to the window, keeping the pixel count; nothing past the zoom wall.
std::optional<FractalParams> ShapedToWindow(const FractalParams& record);
