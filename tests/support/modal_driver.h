#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the modal dialogs a command opens: each time a new modal widget shows, the next
// handler of the queue gets it. Records the texts of the message boxes it dismisses.
class ModalDriver : public QObject {
  public:
    using Handler = std::function<void(QWidget*)>;

    ModalDriver() {
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::Poll);
        m_timer.start(5);
    }

    void Then(Handler handler) { m_handlers.push_back(std::move(handler)); }
    // A file dialog: types path and accepts.
    void ThenChooseFile(const QString& path, QString* title = nullptr,
                        QString* proposed = nullptr) {
        Then([=](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return;
            if (title)
                *title = dialog->windowTitle();
            if (proposed) {
                if (auto* edit = dialog->findChild<QLineEdit*>())
                    *proposed = edit->text();
            }
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }
    void ThenReject() {
        Then([](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
        });
    }

    QStringList messages;

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            m_last = nullptr;
        if (!modal || modal == m_last)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            m_last = modal;
            messages << box->text();
            box->accept();
            return;
        }
        if (m_handlers.empty())
            return;
        m_last = modal;
        Handler handler = m_handlers.front();
        m_handlers.erase(m_handlers.begin());
        handler(modal);
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
    std::vector<Handler> m_handlers;
};

// Runs the event loop until done() holds or the time is up.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
