// The commands whose dialogs show a view's window: a record's as its corners in doubles, a
// deep view's as a centre and a width in full precision, with its own iteration limit. The
// equation of a record is taken with its window shaped anew, as the record dialogs do; that
// of a deep view on the window it has.
#include "data_exchange.h"
#include "deep_readout.h"
#include "document_host.h"
#include "resource_ids.h"
#include "translation.h"
#include "zelvan_doc.h"

namespace {

// edited, with each part of its Julia constant that was left as the equation dialog showed
// shown's taken back as shown's: the dialog writes 15 digits, which need not read back as
// the nearest double of a deep view's constant, whose every bit stays while its nearest
// double does.
FractalParams KeepingConstantAsShown(FractalParams edited, const FractalParams& shown) {
    for (const auto& [part, was] :
         {std::pair{&edited.juliaRe, shown.juliaRe}, std::pair{&edited.juliaIm, shown.juliaIm}}) {
        if (ParseDouble(DoubleText(was)) == *part)
            *part = was;
    }
    return edited;
}

// A deep view's Julia constant whole, as the recurrence shows a constant ("-0.4+0.6i").
QString WholeConstantText(const DeepView& view) {
    if (!view.isJulia)
        return QString();
    const std::string im = DeepNumberText(view.juliaIm);
    return QString::fromStdString(DeepNumberText(view.juliaRe) + (im[0] == '-' ? "" : "+") + im +
                                  "i");
}

}  // namespace

void CZelvanDoc::RegisterWindowDialogCommands() {
    OnCommand(ID_QUALITY_LIMIT, [this] { OnQualityLimit(); });
    OnUpdateCommandUI(ID_QUALITY_LIMIT,
                      [this](CCmdUI& ui) { ui.Enable(m_view.IsDeep() && !IsAnimating()); });
    OnCommand(ID_EQUATION_CUSTOM, [this] {
        const std::optional<FractalParams> edited = DocHost().EditEquation(Params());
        if (edited && m_view.IsDeep())
            Report(CommitView(m_view.WithSettings(KeepingConstantAsShown(*edited, Params()))));
        else
            CommitEdited(edited);
    });
    OnCommand(ID_FRACTAL_DISPLAY, [this] {
        if (m_view.IsDeep())
            OnDeepDisplay();
        else
            CommitEdited(DocHost().EditDisplay(Params()));
    });
    OnCommand(ID_FRACTAL_PROPERTIES, [this] {
        if (m_view.IsDeep())
            DocHost().ShowDeepProperties(Params(), DeepFields(), m_view.Limit(),
                                         WholeConstantText(m_view.Deep()));
        else
            DocHost().ShowProperties(Params());
    });
}

void CZelvanDoc::OnQualityLimit() {
    const uint32_t current = m_view.Limit();
    const std::optional<uint32_t> limit = DocHost().AskIterationLimit(current);
    if (!limit || *limit == current)
        return;
    RecomputeWith(m_view.WithLimit(*limit));
}

DeepWindowFields CZelvanDoc::DeepFields() const {
    const DeepView& view = m_view.Deep();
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
    DeepView view = m_view.Deep();
    view.width = edited.width;
    view.height = edited.height;
    auto invalid = [](const QString& text) {
        return Problem::Of(Problem::Kind::InvalidParams,
                           Zelvan::tr("Nombre invalide : « %1 ».").arg(text));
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
