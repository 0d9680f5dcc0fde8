#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

// A seam for tests on a display with no input device of its own, as a headless Wayland
// compositor is: when ZELVAN_TEST_INPUT names a FIFO, each line written to it is input that
// the program takes as the window system would deliver it. One line is understood:
//   wheel X Y   one notch of the wheel turned away from the user (zooming in) at the point
//               X, Y of the active view, in its logical pixels
// Any other line is ignored. Without the variable nothing is opened.
class TestInput : public QObject {
    Q_OBJECT
  public:
    // The seam the environment asks for, or null.
    static std::unique_ptr<TestInput> FromEnvironment();
    ~TestInput() override;

  private:
    explicit TestInput(int fd);
    void ReadLines();

    int m_fd;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
};
