#include "fractal_view.h"

#include "kernels.h"

FractalView::FractalView() : m_record(DefaultParams()) {}

FractalView::FractalView(const FractalParams& record) : m_record(record) {
    SelectKernel(m_record);
}

FractalView FractalView::OfDeep(const DeepView& view, const FractalParams& settings) {
    if (std::optional<FractalParams> record = ParamsFromDeepView(view)) {
        record->reserved58 = settings.reserved58;
        record->reserved65 = settings.reserved65;
        return FractalView(*record);
    }
    return AlwaysDeep(view, settings);
}

FractalView FractalView::AlwaysDeep(const DeepView& view, const FractalParams& settings) {
    FractalView deep;
    deep.m_record = RecordOfDeepView(view, settings);
    deep.m_record.equationId = kEquationIdBase + view.exponent;
    deep.m_record.isJulia = view.isJulia;
    deep.m_record.juliaRe = view.juliaRe.ToDouble();
    deep.m_record.juliaIm = view.juliaIm.ToDouble();
    deep.m_record.grayscale = view.grayscale;
    deep.m_record.invert = view.invert;
    deep.m_record.infiniteColor = view.infiniteColor;
    SelectKernel(deep.m_record);
    deep.m_deep = view;
    return deep;
}

std::string FractalView::Problem() const {
    if (std::string problem = ParamsProblem(m_record); !problem.empty() || !m_deep)
        return problem;
    return DeepViewProblem(*m_deep);
}

DeepView FractalView::AsDeep() const {
    return m_deep ? *m_deep : DeepViewFromParams(m_record);
}
