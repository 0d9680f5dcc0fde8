// The dialogs of views past the zoom limit of doubles: the window as a centre and a width
// in full precision, the equation on that window, and the iteration limit.
#include "deep_readout.h"
#include "document_host.h"
#include "kernels.h"
#include "zelvan_doc.h"

void CZelvanDoc::OnQualityLimit() {
    if (!m_deep)
        return;
    const std::optional<uint32_t> limit = DocHost().AskIterationLimit(m_deep->maxIter);
    if (!limit || *limit == m_deep->maxIter)
        return;
    m_deep->maxIter = *limit;
    // A quality's limit makes that quality the record's, as its item would.
    if (const std::optional<int32_t> quality = QualityOfLimit(*limit))
        m_params.quality = *quality;
    Recompute();
}

DeepWindowFields CZelvanDoc::DeepFields() const {
    const DeepView& view = *m_deep;
    const FloatExp pixel = view.extent / FloatExp(double(view.width));
    return {QString::fromStdString(DeepCoordinateText(view.centreRe, pixel)),
            QString::fromStdString(DeepCoordinateText(view.centreIm, pixel)),
            QString::fromStdString(DeepExtentText(view.extent)), view.width, view.height};
}

void CZelvanDoc::OnDeepDisplay() {
    const DeepWindowFields shown = DeepFields();
    if (const std::optional<DeepWindowFields> edited = DocHost().EditDeepDisplay(shown))
        Report(CommitDeepFields(shown, *edited));
}

Problem CZelvanDoc::CommitDeepFields(const DeepWindowFields& shown,
                                     const DeepWindowFields& edited) {
    if (!m_deep)
        return {};
    DeepView view = *m_deep;
    view.width = edited.width;
    view.height = edited.height;
    auto invalid = [](const QString& text) {
        return Problem::Of(Problem::Kind::InvalidParams,
                           QStringLiteral("Nombre invalide : « %1 ».").arg(text));
    };
    if (edited.extent != shown.extent) {
        MpReal extent(0.0, 53);
        if (!extent.Parse(edited.extent.toStdString()) || !mpfr_number_p(extent.get()))
            return invalid(edited.extent);
        view.extent = extent.ToFloatExp();
    }
    // Typed digits are read to the bits the new depth needs.
    const mpfr_prec_t bits = DeepPrecisionBits(view.extent, view.width, view.height);
    auto take = [bits](const QString& typed, const QString& was, MpReal& coordinate) {
        if (typed == was)
            return true;
        MpReal value(0.0, bits);
        if (!value.Parse(typed.toStdString()) || !mpfr_number_p(value.get()))
            return false;
        coordinate = value;
        return true;
    };
    if (!take(edited.re, shown.re, view.centreRe))
        return invalid(edited.re);
    if (!take(edited.im, shown.im, view.centreIm))
        return invalid(edited.im);
    FitPrecision(view);
    if (const std::string problem = DeepViewProblem(view); !problem.empty())
        return Problem::Of(Problem::Kind::InvalidParams, QString::fromStdString(problem));
    return CommitDeep(view);
}

Problem CZelvanDoc::CommitDeepEquation(const FractalParams& edited) {
    DeepView view = *m_deep;
    view.exponent = Exponent(edited);
    view.isJulia = edited.isJulia != 0;
    view.juliaRe = MpReal(edited.juliaRe, 64);
    view.juliaIm = MpReal(edited.juliaIm, 64);
    FitPrecision(view);
    // The record's equation goes with the view (its kernel too, should the view come back
    // above the zoom limit); it stays as it was when the view cannot be shown.
    const FractalParams before = m_params;
    m_params.equationId = edited.equationId;
    m_params.isJulia = edited.isJulia;
    m_params.juliaRe = edited.juliaRe;
    m_params.juliaIm = edited.juliaIm;
    SelectKernel(m_params);
    Problem problem = CommitDeep(view);
    if (!problem.ok())
        m_params = before;
    return problem;
}
