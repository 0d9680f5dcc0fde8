#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "deep_view.h"
#include "fractal_params.h"

// One view of a fractal, whichever arithmetic it needs. Its record holds the settings
// (exponent, set, constant, quality, colours), the image size and the window in doubles,
// which is what is computed while doubles hold the view. Past the zoom wall, or with a
// limit or a Julia constant that a record cannot carry, the view is deep: its window (and
// constant and limit) in full precision is what is computed, and the record's window is its
// nearest doubles. Only the engine and the file codecs look at which of the two it is.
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
    int32_t Width() const { return m_record.width; }
    int32_t Height() const { return m_record.height; }
    // Why the view cannot be computed, or an empty text when it can.
    std::string Problem() const;

    // For the engine and the file codecs.
    bool IsDeep() const { return m_deep.has_value(); }
    // The deep window itself; only for a deep view.
    const DeepView& Deep() const { return *m_deep; }
    // The view in full precision, deep or not.
    DeepView AsDeep() const;

  private:
    FractalParams m_record;
    std::optional<DeepView> m_deep;
};
