#include "pool_rows.h"

#include <atomic>

#include "render_pool.h"
#include "render_worker.h"

namespace {

// Built before the job that refers to them. The stop request is never made: the rows always
// run to the end.
struct RowCounters {
    std::atomic<bool> stop{false};
    std::atomic<int32_t> rowsDone{0};
};

class FunctionRows : private RowCounters, public RowJob {
  public:
    FunctionRows(int32_t first, int32_t end, int threads, const std::function<void(int32_t)>& row)
        : RowJob(first, end, PoolHelpers(threads), stop, rowsDone), m_row(row) {}
    void ComputeRow(int32_t r) override { m_row(r); }

  private:
    const std::function<void(int32_t)>& m_row;
};

}  // namespace

void ForEachRowOnPool(int32_t first, int32_t end, int threads,
                      const std::function<void(int32_t)>& row) {
    FunctionRows rows(first, end, threads, row);
    ComputeRows(rows, nullptr);
}
