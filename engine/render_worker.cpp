#include "render_worker.h"

#include <algorithm>
#include <vector>

#include "deep_rows.h"
#include "kernels.h"
#include "palette.h"
#include "pixel_data.h"
#include "render_pool.h"
#include "row_kernels.h"

namespace {

// The rows of one computation, as the pool's helpers compute them.
class ImageRows : public RowJob {
  public:
    // kernel null: the vector kernels of params' exponent and kind. data, when not null (with
    // kernel null), takes every pixel's data beside its colour, by the data row kernels.
    ImageRows(const FractalParams& params, IterationKernel kernel, PixelData* data, DibImage& image,
              int32_t first, int helpers, const std::atomic<bool>& stop,
              std::atomic<int32_t>& rowsDone, std::atomic<uint64_t>& iterations);
    void ComputeRow(int32_t r) override;

  private:
    const FractalParams m_params;
    const uint32_t m_maxIter;
    DibImage& m_image;
    const int32_t m_first;
    const Palette m_palette;
    // A kernel of the caller's own, called pixel by pixel; otherwise the row kernel.
    const IterationKernel m_kernel;
    const RowKernel m_rowKernel;
    PixelData* const m_data;
    const RowDataKernel m_rowDataKernel;
    std::vector<double> m_columnRe;  // the real part of every column
    std::vector<double> m_rowIm;     // the imaginary part of rows first .. height - 1
    std::atomic<uint64_t>& m_iterations;
};

ImageRows::ImageRows(const FractalParams& params, IterationKernel kernel, PixelData* data,
                     DibImage& image, int32_t first, int helpers, const std::atomic<bool>& stop,
                     std::atomic<int32_t>& rowsDone, std::atomic<uint64_t>& iterations)
    : RowJob(first, params.height, helpers, stop, rowsDone),
      m_params(params),
      m_maxIter(MaxIterations(params.quality)),
      m_image(image),
      m_first(first),
      m_palette(MakePalette(params)),
      m_kernel(kernel),
      m_rowKernel(kernel ? nullptr
                         : RowKernelFor(params.exponent, params.isJulia != 0, BestVectorIsa())),
      m_data(kernel ? nullptr : data),
      m_rowDataKernel(m_data
                          ? RowDataKernelFor(params.exponent, params.isJulia != 0, BestVectorIsa())
                          : nullptr),
      m_columnRe(size_t(params.width)),
      m_rowIm(size_t(params.height - first)),
      m_iterations(iterations) {
    const FractalParams& P = m_params;
    const double W = P.width;
    const double H = P.height;
    const double dx = P.x2 - P.x1;
    const double dy = P.y2 - P.y1;
    const double invW = 1.0 / W;
    for (int32_t j = 0; j < P.width; ++j)
        m_columnRe[size_t(j)] = (j * invW) * dx + P.x1;
    // The imaginary part is carried down by subtracting dy once per row, so row r is
    // sampled at its lower edge: the bottom row at y1, the top one a row below y2. The
    // rows are computed in any order, but T is formed in this one, always from the top row:
    // a run resumed at row `first` samples its rows exactly where an uninterrupted run does.
    const double invH = 1.0 / H;
    double T = double(P.height - 1) * dy;
    for (int32_t r = 0; r < first; ++r)
        T = T - dy;
    for (int32_t r = first; r < P.height; ++r) {
        m_rowIm[size_t(r - first)] = invH * T + P.y1;
        T = T - dy;
    }
}

void ImageRows::ComputeRow(int32_t r) {
    uint32_t* row = m_image.Row(r);
    const double im = m_rowIm[size_t(r - m_first)];
    uint64_t steps = 0;
    if (m_data) {
        const size_t at = m_data->Index(0, r);
        const RowData data{m_data->count.data() + at, m_data->fraction.data() + at,
                           m_data->phase.data() + at, m_data->deRe.data() + at,
                           m_data->deIm.data() + at,  (m_params.x2 - m_params.x1) / m_params.width};
        steps = m_rowDataKernel(m_params, m_maxIter, m_columnRe.data(), im, m_params.width,
                                m_palette.data(), row, data);
    } else if (m_rowKernel) {
        steps = m_rowKernel(m_params, m_maxIter, m_columnRe.data(), im, m_params.width,
                            m_palette.data(), row);
    } else {
        for (int32_t j = 0; j < m_params.width; ++j) {
            const uint32_t n = m_kernel(m_params, m_columnRe[size_t(j)], im, m_maxIter);
            row[j] = m_palette[n];
            steps += n + (n < m_maxIter);  // an escape costs the step that left the disc
        }
    }
    m_iterations.fetch_add(steps, std::memory_order_relaxed);
}

// Data of another size than the image is left alone.
PixelData* DataOfSize(PixelData* data, const DibImage& image) {
    return data && data->width == image.Width() && data->height == image.Height() ? data : nullptr;
}

uint64_t RenderRecord(const FractalParams& params, DibImage& image, int threads,
                      IterationKernel kernel, std::atomic<int32_t>* rowsDone, PixelData* data) {
    const std::atomic<bool> stop{false};
    std::atomic<int32_t> rows{0};
    std::atomic<uint64_t> steps{0};
    ImageRows job(params, kernel, data, image, 0, PoolHelpers(threads), stop,
                  rowsDone ? *rowsDone : rows, steps);
    ComputeRows(job, nullptr);
    return steps.load();
}

}  // namespace

int PoolHelpers(int threads) {
    return threads > 0 ? threads : RenderPool::Shared().Threads();
}

bool ComputeRows(RowJob& job, RenderNotifier* notifier) {
    const int32_t end = job.End();
    // The next row from r on whose notice goes out before it is counted: every tenth row.
    auto noticeRow = [&](int32_t r) {
        if (!notifier)
            return end;
        return std::min((r + 9) / 10 * 10, end);
    };
    if (job.First() < end) {
        if (!job.Prepare())
            return false;
        RenderPool& pool = RenderPool::Shared();
        // The helpers count the rows as they are finished, but a notice row only after its
        // notice. A row finished under a stop request is complete in the image but not
        // counted, and neither is any row below it.
        int32_t hold = noticeRow(job.First());
        pool.Submit(job, hold);
        bool stopped = false;
        for (;;) {
            if (!pool.WaitForHold(job)) {
                stopped = true;
                break;
            }
            if (hold == end)
                break;
            notifier->PostRenderProgress();
            hold = noticeRow(hold + 1);
            pool.Release(job, hold);
        }
        pool.Withdraw(job);
        if (stopped)
            return false;
    }
    if (job.StopRequested())
        return false;
    if (notifier)
        notifier->PostRenderProgress();
    return true;
}

void RenderWorker::Start(const FractalView& view, DibImage& image, RenderNotifier* notifier,
                         int threads, PixelData* data) {
    data = DataOfSize(data, image);
    if (!view.IsDeep()) {
        StartRecord(view.Record(), image, notifier, threads, nullptr, data);
        return;
    }
    WaitIdle();
    const DeepView& deep = view.Deep();
    const size_t pixels = size_t(deep.width) * size_t(deep.height);
    if (m_nRowsDone.load() == 0 || m_counts.size() != pixels || m_nCountsWidth != deep.width) {
        m_counts.assign(pixels, 0);
        m_nCountsWidth = deep.width;
        m_nRowsDone.store(0);
    }
    StartJob(std::make_unique<DeepRows>(deep, DeepRenderOptions{}, &image, m_counts.data(),
                                        m_nRowsDone.load(), PoolHelpers(threads), m_bStopRequested,
                                        m_nRowsDone, m_nIterations, data),
             notifier);
}

void RenderWorker::Start(const FractalParams& params, DibImage& image, RenderNotifier* notifier,
                         int threads, IterationKernel kernel) {
    StartRecord(params, image, notifier, threads, kernel, nullptr);
}

void RenderWorker::StartRecord(const FractalParams& params, DibImage& image,
                               RenderNotifier* notifier, int threads, IterationKernel kernel,
                               PixelData* data) {
    WaitIdle();
    m_counts = {};
    m_nCountsWidth = 0;
    const int32_t first = std::min(m_nRowsDone.load(), params.height);
    StartJob(std::make_unique<ImageRows>(params, kernel, data, image, first, PoolHelpers(threads),
                                         m_bStopRequested, m_nRowsDone, m_nIterations),
             notifier);
}

RenderWorker::~RenderWorker() {
    Stop();
    {
        std::lock_guard lock(m_mutex);
        m_bQuit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void RenderWorker::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_job; });
}

void RenderWorker::StartJob(std::unique_ptr<RowJob> job, RenderNotifier* notifier) {
    {
        std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_pNotifier = notifier;
        m_bOutOfMemory.store(false, std::memory_order_release);
        m_bRunning.store(true, std::memory_order_release);
    }
    // The worker's one thread, started with its first computation, waits for the next.
    if (!m_thread.joinable())
        m_thread = std::thread(&RenderWorker::Run, this);
    m_changed.notify_all();
}

void RenderWorker::Stop() {
    RequestStop();
    Wait();
}

void RenderWorker::RequestStop() {
    m_bStopRequested.store(true, std::memory_order_release);
    RenderPool::Shared().NotifyStop();
}

void RenderWorker::Wait() {
    WaitIdle();
    m_bStopRequested.store(false, std::memory_order_release);
}

void RenderWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bQuit || m_job; });
        if (m_bQuit)
            return;
        RowJob& job = *m_job;
        RenderNotifier* notifier = m_pNotifier;
        lock.unlock();
        ComputeRows(job, notifier);
        const bool outOfMemory = job.OutOfMemory();
        lock.lock();
        m_bOutOfMemory.store(outOfMemory, std::memory_order_release);
        m_job.reset();
        m_bRunning.store(false, std::memory_order_release);
        m_changed.notify_all();
        // No row came: the notice tells the owner why.
        if (outOfMemory && notifier)
            notifier->PostRenderProgress();
    }
}

std::optional<uint32_t> RenderWorker::CountAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= m_nCountsWidth || y >= m_nRowsDone.load(std::memory_order_acquire))
        return std::nullopt;
    const size_t i = size_t(y) * size_t(m_nCountsWidth) + size_t(x);
    return i < m_counts.size() ? std::optional<uint32_t>(m_counts[i]) : std::nullopt;
}

std::optional<uint64_t> RenderImage(const FractalView& view, DibImage& image, int threads,
                                    std::atomic<int32_t>* rowsDone, PixelData* data,
                                    KeptOrbits* kept) {
    data = DataOfSize(data, image);
    if (!view.IsDeep())
        return RenderRecord(view.Record(), image, threads, nullptr, rowsDone, data);
    const std::atomic<bool> stop{false};
    std::atomic<int32_t> rows{0};
    std::atomic<uint64_t> steps{0};
    DeepRows job(view.Deep(), DeepRenderOptions{}, &image, nullptr, 0, PoolHelpers(threads), stop,
                 rowsDone ? *rowsDone : rows, steps, data, kept);
    ComputeRows(job, nullptr);
    if (job.OutOfMemory())
        return std::nullopt;
    return steps.load();
}

uint64_t RenderImage(const FractalParams& params, DibImage& image, int threads,
                     IterationKernel kernel, std::atomic<int32_t>* rowsDone) {
    return RenderRecord(params, image, threads, kernel, rowsDone, nullptr);
}
