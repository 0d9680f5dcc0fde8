// Zooms, the read-out and go-to on views past the zoom limit of doubles: the document works
// them out in full precision from pixel positions, never through the record's double window.
#include "deep_readout.h"
#include "deep_zoom.h"
#include "doc_template.h"
#include "document_host.h"
#include "go_to_dlg.h"
#include "zelvan_doc.h"
#include "zelvan_view.h"

// Zooms to rect, given in image pixels, here or in a new window. It arrives by value, so clearing
// the selection cannot change it even when the caller passes the selection itself. Nothing happens
// while an animation is exported.
void CZelvanView::ZoomDeep(CRect rect, bool newWindow) {
    CZelvanDoc* doc = GetDocument();
    if (!doc || doc->IsAnimating())
        return;
    const PixelRect pixels{rect.left, rect.top, rect.right, rect.bottom};
    if (newWindow) {
        // This window keeps its view and its selection.
        if (CMultiDocTemplate* docTemplate = doc->GetDocTemplate())
            OpenNewZoom(*docTemplate, *doc, pixels);
        return;
    }
    ClearSelection();
    if (const Problem problem = doc->ZoomPixels(pixels); !problem.ok())
        DocHost().Report(problem);
}

// Opens the Julia set whose constant is the point under q. The constant travels as re and im
// beside the record, since the record's doubles could not hold it in full. The document must have
// a deep view.
void CZelvanView::OpenDeepJulia(QPoint q, const FractalParams& record, bool newWindow) {
    CZelvanDoc* doc = GetDocument();
    MpReal re, im;
    SamplePoint(*doc->Deep(), q.x(), q.y(), re, im);
    if (newWindow) {
        if (CMultiDocTemplate* docTemplate = doc->GetDocTemplate())
            OpenNewJulia(*docTemplate, record, re, im);
        return;
    }
    ClearSelection();
    if (const Problem problem = doc->CommitJulia(record, re, im); !problem.ok())
        DocHost().Report(problem);
}

QString CZelvanView::DeepReadOut(QPoint q, FractalParams& p) const {
    const CZelvanDoc* doc = GetDocument();
    const DeepView& view = *doc->Deep();
    const DeepPoint point = DeepPointAt(view, q.x(), q.y(), doc->DeepCountAt(q.x(), q.y()));
    // The caller's record receives the point rounded to doubles, while the text keeps the full
    // digits.
    p.pointRe = point.reApprox;
    p.pointIm = point.imApprox;
    // A count not known yet waits for the pixel's row.
    const QString count = !point.count                  ? QStringLiteral("\u2026")
                          : *point.count < view.maxIter ? QString::number(*point.count)
                                                        : QStringLiteral("(infini)");
    return QStringLiteral("r = %1  i = %2  n = %3")
        .arg(QString::fromStdString(point.re), QString::fromStdString(point.im), count);
}

QString CZelvanView::DeepZoomText() const {
    // The leading :: reaches the free function; the bare name would find this method.
    return QString::fromUtf8("\u00D7 %1")
        .arg(QString::fromStdString(::DeepZoomText(GetDocument()->Deep()->extent)));
}

std::optional<PixelPoint> CZelvanView::AskDeepGoTo() const {
    const DeepView& view = *GetDocument()->Deep();
    // The width of one pixel in the plane, which goes with every coordinate turned into text for
    // the dialog.
    const FloatExp pixel = view.extent / FloatExp(double(view.width));
    CGoToDlg dialog(view, [pixel](const MpReal& x) {
        return QString::fromStdString(DeepCoordinateText(x, pixel));
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return DeepComplexToPixel(view, dialog.m_re, dialog.m_im);
}
