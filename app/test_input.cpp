/*
 * Feeds wheel events to the active view from lines written to a FIFO. The socket notifier calls
 * ReadLines from the event loop whenever bytes arrive; complete lines are taken out of m_pending
 * and turned into events, and an unfinished one waits there for its end.
 */
#include "test_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QWheelEvent>

#include "mdi_frame.h"
#include "scroll_view.h"
#include "win_app.h"

namespace {

void TurnWheel(QPointF at) {
    CMDIFrameWnd* frame = AfxGetMainWnd();
    CScrollView* view = frame ? frame->GetActiveView() : nullptr;
    if (!view)
        return;
    QWidget* viewport = view->viewport();
    // One default step is 120, and a positive value means away from the user.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(),
                      QPoint(0, QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

}  // namespace

std::unique_ptr<TestInput> TestInput::FromEnvironment() {
    const QByteArray path = qgetenv("ZELVAN_TEST_INPUT");
    if (path.isEmpty())
        return nullptr;
    // Opened for writing too, so that the FIFO never reads as ended between two writers.
    const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<TestInput>(new TestInput(fd));
}

TestInput::TestInput(int fd) : m_fd(fd), m_notifier(fd, QSocketNotifier::Read) {
    connect(&m_notifier, &QSocketNotifier::activated, this, &TestInput::ReadLines);
}

TestInput::~TestInput() {
    ::close(m_fd);
}

void TestInput::ReadLines() {
    char bytes[256];
    ssize_t n;
    // The descriptor does not block, so the loop ends with an error result once the FIFO is
    // drained.
    while ((n = ::read(m_fd, bytes, sizeof bytes)) > 0)
        m_pending.append(bytes, n);
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // simplified() merges runs of blanks, so "wheel  10 20" still gives three words.
        const QList<QByteArray> words = m_pending.left(end).simplified().split(' ');
        m_pending.remove(0, end + 1);
        if (words.size() == 3 && words[0] == "wheel")
            TurnWheel(QPointF(words[1].toDouble(), words[2].toDouble()));
    }
}
