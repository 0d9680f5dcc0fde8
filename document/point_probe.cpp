/*
 * Ask leaves the newest question in m_pending and wakes the thread, which works it out in Run and
 * queues Take back to the owner's thread. m_mutex guards what both sides touch; m_answer belongs
 * to the owner's thread alone and needs no lock.
 */
#include "point_probe.h"

#include <mpfr.h>
#include <QMetaObject>

PointProbe::~PointProbe() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
        m_giveUp.store(true);
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

const PointProbe::Answer* PointProbe::Ask(const Question& question, const DeepView& deep,
                                          std::optional<uint32_t> count) {
    if (m_answer && m_answer->question == question)
        return &*m_answer;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Already waiting or under way: asking again, as repeated paints may do, must not restart the
    // work.
    if (m_asked == question)
        return nullptr;
    // The view is copied once for all the questions asked of it.
    if (!m_deep || m_deepView != question.view) {
        m_deep = std::make_shared<const DeepView>(deep);
        m_deepView = question.view;
    }
    m_pending = Pending{question, m_deep, count};
    m_asked = question;
    // Stops the work on an older question; Run clears the flag when it takes the next one.
    m_giveUp.store(true);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
    return nullptr;
}

void PointProbe::Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_ending || m_pending; });
        if (m_ending) {
            // MPFR keeps caches for each thread, which would be lost with it.
            mpfr_free_cache();
            return;
        }
        const Pending pending = std::move(*m_pending);
        m_pending.reset();
        m_giveUp.store(false);
        // Unlocked during the long computation, so that Ask never waits for it.
        lock.unlock();
        const Question& q = pending.question;
        Answer answer{q, DeepPointAt(*pending.deep, q.x, q.y, pending.count, &m_giveUp), {}};
        if (q.orbit)
            answer.orbit = DeepOrbitSegments(*pending.deep, q.x, q.y, &m_giveUp);
        lock.lock();
        // A newer question, or the end, has given this one up.
        if (m_giveUp.load() || m_ending)
            continue;
        // Queued, so Take runs on the owner's thread; Qt drops the call if the probe is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this, answer = std::move(answer)]() mutable { Take(std::move(answer)); },
            Qt::QueuedConnection);
    }
}

void PointProbe::Take(Answer answer) {
    m_answer = std::move(answer);
    emit Answered();
}
