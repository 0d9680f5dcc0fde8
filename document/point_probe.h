#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "deep_readout.h"
#include "deep_view.h"
#include "orbit_segments.h"

// The read-out and the orbit of the pixel under the pointer of a deep view, worked out on a
// thread of its own: in full precision they may take seconds, which must never hold up the
// window. Only the newest question counts: one not begun yet is replaced by it, and one under
// way is given up. Answered() is emitted on the thread that owns the probe.
class PointProbe : public QObject {
    Q_OBJECT
  public:
    // A question: pixel (x, y) of the view the document showed as its view number `view`,
    // with its count when the image has it, and its orbit when it is drawn.
    struct Question {
        uint64_t view;
        int32_t x, y;
        bool orbit;
        bool operator==(const Question&) const = default;
    };
    struct Answer {
        Question question;
        PointReadout readout;
        std::vector<OrbitSegment> orbit;
    };

    PointProbe() = default;
    ~PointProbe() override;

    // The answer to question when it has come, or null; otherwise the question is asked of
    // deep (the view it names) with the count the image has of the pixel.
    const Answer* Ask(const Question& question, const DeepView& deep,
                      std::optional<uint32_t> count);

  signals:
    void Answered();

  private:
    struct Pending {
        Question question;
        std::shared_ptr<const DeepView> deep;
        std::optional<uint32_t> count;
    };
    void Run();
    void Take(Answer answer);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Pending> m_pending;  // the newest question not begun
    std::optional<Question> m_asked;   // the newest question asked, begun or not
    std::shared_ptr<const DeepView> m_deep;
    uint64_t m_deepView = 0;  // the view number m_deep belongs to
    std::atomic<bool> m_giveUp{false};
    bool m_ending = false;
    std::optional<Answer> m_answer;  // the last one received, on the owner's thread
    std::thread m_thread;
};
