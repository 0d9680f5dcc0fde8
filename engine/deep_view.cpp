/*
 * Checks deep views, works out the precision they need, converts them to and from records of
 * doubles, and interpolates between two of them. Extents are FloatExp, which keeps a wide exponent
 * with few digits, while centres are MPFR numbers, whose digits must reach below the size of a
 * pixel. MPFR rounds to the precision of the target, so targets are given enough bits before
 * anything is added to them. Values go to doubles only at the end, when a record is made.
 */
#include "deep_view.h"

#include <algorithm>
#include <cmath>

#include "kernels.h"
#include "language.h"
#include "message_format.h"

namespace {

FloatExp HalfExtent(FloatExp extent, double factor) {
    return extent * FloatExp(0.5 * factor);
}

// Tests the round trip through a double: 0.5 passes, while 0.1 worked out to 200 bits differs from
// its nearest double and fails.
bool HeldByDoubles(const MpReal& x) {
    return mpfr_cmp_d(x.get(), x.ToDouble()) == 0;
}

// The sum has 64 bits more than the centre, so that the rounding that matters is the last one, to
// a double.
double RoundedSum(const MpReal& centre, FloatExp offset) {
    MpReal sum(centre.Bits() + 64);
    sum.Set(offset);
    mpfr_add(sum.get(), sum.get(), centre.get(), MPFR_RNDN);
    return sum.ToDouble();
}

// The view's size and its window's edges rounded to the nearest doubles.
void SetRoundedWindow(const DeepView& view, FractalParams& p) {
    p.width = view.width;
    p.height = view.height;
    const FloatExp halfRe = HalfExtent(view.extent, 1.0);
    // Pixels are square, so the shape of the image gives the height: 600 x 300 with an extent of 4
    // has a half height of 1.
    const FloatExp halfIm = HalfExtent(view.extent, double(view.height) / double(view.width));
    p.x1 = RoundedSum(view.centreRe, -halfRe);
    p.x2 = RoundedSum(view.centreRe, halfRe);
    p.y1 = RoundedSum(view.centreIm, -halfIm);
    p.y2 = RoundedSum(view.centreIm, halfIm);
}

// (rho^u - rho) / (1 - rho): how much of the way from b's centre back to a's the centre of
// frame u still has to go. Formed so that it stays exact near both ends, where one of the
// two views is very small.
FloatExp RemainingFraction(FloatExp rho, double u) {
    const double log2Rho = rho.Log2();
    // Equal extents would divide 0 by 0 below; 1 - u is the limit of the formula as rho goes to 1.
    if (log2Rho == 0.0)
        return FloatExp(1.0 - u);
    // Uses rho^u - rho = rho (e^x - 1). Near u = 1 the two powers almost cancel, and expm1 keeps
    // the digits a subtraction would lose. For rho = 1/4 and u = 0.5, x is about 0.693, the rise
    // 0.25 and the result 0.25 / 0.75 = 1/3.
    const double x = (u - 1.0) * log2Rho * std::log(2.0);
    const FloatExp rise =
        std::fabs(x) < 1.0 ? rho * FloatExp(std::expm1(x)) : FloatExp::Exp2(u * log2Rho) - rho;
    return rise / (FloatExp(1.0) - rho);
}

}  // namespace

std::string DeepViewProblem(const DeepView& view) {
    // The other fields keep their defaults, so that the records' own check bears on the size
    // alone.
    FractalParams size = DefaultParams();
    size.width = view.width;
    size.height = view.height;
    if (std::string problem = ParamsProblem(size); !problem.empty())
        return problem;
    if (view.exponent < 1 || view.exponent > 10)
        return Messages::Format(Messages::tr("Exposant invalide : %1 (1 à 10 attendu)."),
                                {std::to_string(view.exponent)});
    if (std::string problem = DeepLimitProblem(view.maxIter); !problem.empty())
        return problem;
    if (!(FloatExp() < view.extent) || !std::isfinite(view.extent.Mantissa()))
        return Messages::tr("Largeur de fenêtre invalide : elle doit être positive.");
    // The Julia constant is checked even when the view is not a Julia set. mpfr_number_p refuses
    // both NaN and infinities.
    for (const MpReal* x : {&view.centreRe, &view.centreIm, &view.juliaRe, &view.juliaIm}) {
        if (!mpfr_number_p(x->get()))
            return Messages::tr(
                "Coordonnées invalides : le centre et la constante doivent être des nombres.");
    }
    return "";
}

std::string DeepLimitProblem(uint32_t limit) {
    if (limit < 1)
        return Messages::tr("Nombre d'itérations invalide : 0 (au moins 1 attendu).");
    if (limit > kMaxDeepIterations)
        return Messages::Format(Messages::tr("Nombre d'itérations trop grand : %1 (%2 au plus)."),
                                {std::to_string(limit), std::to_string(kMaxDeepIterations)});
    return "";
}

mpfr_prec_t DeepPrecisionBits(FloatExp extent, int32_t width, int32_t height) {
    // Dividing by the longer side never takes a pixel for larger than it is; a tall image merely
    // gets a few bits more. A pixel with exponent -100 needs 64 + 3 + 100 = 167 bits, and one with
    // exponent 0 or more needs 67.
    const FloatExp pixel = extent / FloatExp(double(std::max(width, height)));
    // Centres lie within |x| < 4 = 2^2; 64 bits below the pixel size besides.
    const int64_t bits = 64 + 3 - std::min<int64_t>(pixel.Exponent(), 0);
    return mpfr_prec_t(std::max<int64_t>(bits, 64));
}

// Bits are only ever added, so a centre given with more digits than this depth needs loses none.
void FitPrecision(DeepView& view) {
    const mpfr_prec_t bits = DeepPrecisionBits(view.extent, view.width, view.height);
    for (MpReal* x : {&view.centreRe, &view.centreIm, &view.juliaRe, &view.juliaIm}) {
        if (x->Bits() < bits)
            x->SetBits(bits);
    }
}

FloatExp HalfPixel(const DeepView& view) {
    return view.extent / FloatExp(2.0 * view.width);
}

// Pixel (0, 0) of a 300 x 300 view lies -300 half pixels across and 298 up from the centre.
void SamplePoint(const DeepView& view, int32_t j, int32_t r, MpReal& re, MpReal& im) {
    const FloatExp h = HalfPixel(view);
    // The half pixel's 53-bit mantissa times a count of half pixels below 2^33 is exact in
    // 96 bits.
    MpReal offset(96);
    re = view.centreRe;
    offset.Set(h);
    mpfr_mul_si(offset.get(), offset.get(), long(HalfPixelsRe(view, j)), MPFR_RNDN);
    mpfr_add(re.get(), re.get(), offset.get(), MPFR_RNDN);
    im = view.centreIm;
    // The offset now holds the real product, so the half pixel has to be set again.
    offset.Set(h);
    mpfr_mul_si(offset.get(), offset.get(), long(HalfPixelsIm(view, r)), MPFR_RNDN);
    mpfr_add(im.get(), im.get(), offset.get(), MPFR_RNDN);
}

DeepView DeepViewFromParams(const FractalParams& p) {
    DeepView view;
    view.width = p.width;
    view.height = p.height;
    view.exponent = p.exponent;
    view.isJulia = p.isJulia != 0;
    view.extent = FloatExp(p.x2 - p.x1);
    const mpfr_prec_t bits = DeepPrecisionBits(view.extent, p.width, p.height);
    // The middle is formed at full precision, since x1 + x2 in doubles could already round away
    // part of a pixel. Edges at -2.5 and 1.5 give -1 and then -0.5; halving only changes the
    // exponent.
    view.centreRe = MpReal(p.x1, bits);
    mpfr_add_d(view.centreRe.get(), view.centreRe.get(), p.x2, MPFR_RNDN);
    mpfr_div_2ui(view.centreRe.get(), view.centreRe.get(), 1, MPFR_RNDN);
    view.centreIm = MpReal(p.y1, bits);
    mpfr_add_d(view.centreIm.get(), view.centreIm.get(), p.y2, MPFR_RNDN);
    mpfr_div_2ui(view.centreIm.get(), view.centreIm.get(), 1, MPFR_RNDN);
    // 64 bits hold any double exactly.
    view.juliaRe = MpReal(p.juliaRe, 64);
    view.juliaIm = MpReal(p.juliaIm, 64);
    view.maxIter = MaxIterations(p.quality);
    view.grayscale = p.grayscale;
    view.invert = p.invert;
    view.infiniteColor = p.infiniteColor;
    return view;
}

std::optional<FractalParams> ParamsFromDeepView(const DeepView& view) {
    const std::optional<int32_t> quality = QualityOfLimit(view.maxIter);
    if (!quality)
        return std::nullopt;
    // Outside Julia sets the constant does not affect the image, so its rounding is no reason to
    // refuse.
    if (view.isJulia && !(HeldByDoubles(view.juliaRe) && HeldByDoubles(view.juliaIm)))
        return std::nullopt;
    const FractalParams p = RecordOfDeepView(view, DefaultParams());
    // The tests look at the rounded edges, as these are what the record would carry; edges that
    // round to the same double are refused. With kZoomWall at 6e12, the window must be at least
    // about 6.7e-13 high. The negated comparisons also refuse NaN.
    if (!(p.x1 < p.x2 && p.y1 < p.y2) || !std::isfinite(p.x1) || !std::isfinite(p.x2) ||
        !std::isfinite(p.y1) || !std::isfinite(p.y2) || !(4.0 / (p.y2 - p.y1) <= kZoomWall))
        return std::nullopt;
    return p;
}

FractalParams RecordOfDeepView(const DeepView& view, FractalParams settings) {
    SetRoundedWindow(view, settings);
    if (const std::optional<int32_t> quality = QualityOfLimit(view.maxIter))
        settings.quality = *quality;
    settings.exponent = view.exponent;
    settings.isJulia = view.isJulia;
    settings.juliaRe = view.juliaRe.ToDouble();
    settings.juliaIm = view.juliaIm.ToDouble();
    settings.grayscale = view.grayscale;
    settings.invert = view.invert;
    settings.infiniteColor = view.infiniteColor;
    return settings;
}

// From an extent of 4 to one of 1, u = 0.5 gives an extent of 2 and a centre with 1/3 of the way
// from b to a still to go.
DeepView InterpolateViews(const DeepView& a, const DeepView& b, double u) {
    const FloatExp rho = b.extent / a.extent;
    DeepView frame = a;
    // From the nearer end, so that both ends come out exactly.
    frame.extent = u <= 0.5 ? a.extent * FloatExp::Exp2(u * rho.Log2())
                            : b.extent * FloatExp::Exp2((u - 1.0) * rho.Log2());
    const mpfr_prec_t bits =
        std::max({a.centreRe.Bits(), a.centreIm.Bits(), b.centreRe.Bits(), b.centreIm.Bits(),
                  DeepPrecisionBits(frame.extent, a.width, a.height)});
    MpReal fraction(64);
    fraction.Set(RemainingFraction(rho, u));
    const MpReal* from[2] = {&a.centreRe, &a.centreIm};
    const MpReal* to[2] = {&b.centreRe, &b.centreIm};
    MpReal* out[2] = {&frame.centreRe, &frame.centreIm};
    for (int k = 0; k < 2; ++k) {
        // The 64 extra bits absorb the roundings of the three steps before the result is cut to
        // its final precision.
        MpReal centre(bits + 64);
        // Built from b's centre outwards: at u = 1 the fraction is 0 and b's centre comes out
        // unchanged, however small b is.
        mpfr_sub(centre.get(), from[k]->get(), to[k]->get(), MPFR_RNDN);
        mpfr_mul(centre.get(), centre.get(), fraction.get(), MPFR_RNDN);
        mpfr_add(centre.get(), centre.get(), to[k]->get(), MPFR_RNDN);
        centre.SetBits(bits);
        *out[k] = std::move(centre);
    }
    // The centre already has enough bits by now, so this can only widen the Julia constant.
    FitPrecision(frame);
    return frame;
}
