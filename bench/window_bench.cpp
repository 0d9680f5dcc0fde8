// How long a 2000 x 2000 view at quality 2 takes in a document window, from the record
// committed to the last row shown, beside the same image computed as zelvan-render computes
// it. The window program keeps a hardware thread for the one that paints; the ratio says what
// that and the window's own work cost. Medians of several runs, in ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "kernels.h"
#include "mdi_frame.h"
#include "render_worker.h"
#include "zelvan_app.h"
#include "zelvan_doc.h"

namespace {

constexpr int kRuns = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

FractalParams Scene() {
    FractalParams p = DefaultParams();
    p.width = p.height = 2000;
    p.quality = 2;
    return p;
}

double RenderMs(const FractalParams& p) {
    const auto start = std::chrono::steady_clock::now();
    DibImage image;
    image.Create(p.width, p.height);
    RenderImage(p, image);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double WindowMs(CZelvanDoc& doc, const FractalParams& p) {
    QElapsedTimer timer;
    timer.start();
    doc.CommitRecord(p);
    while (doc.IsComputing() || doc.RowsDone() < p.height)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    // The last notice's repaint.
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and the desktop's registration go to a home of their own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication application(argc, argv);
    CZelvanApp app({});
    if (!app.InitInstance())
        return 1;
    auto* doc = static_cast<CZelvanDoc*>(app.m_pMainWnd->GetActiveDocument());
    const FractalParams p = Scene();
    std::vector<double> window, render;
    for (int i = 0; i < kRuns; ++i) {
        window.push_back(WindowMs(*doc, p));
        render.push_back(RenderMs(p));
    }
    const double w = Median(window), r = Median(render);
    std::printf("default view 2000x2000 q2: window %.1f ms, render %.1f ms, window / render %.2f\n",
                w, r, w / r);
    app.m_pMainWnd->close();
    app.ExitInstance();
    return 0;
}
