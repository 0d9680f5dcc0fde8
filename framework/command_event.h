#pragma once

#include <QCoreApplication>
#include <QEvent>

// A command posted to a window (the main frame or a view). On arrival it is routed like a
// command from a menu, and dropped when its update handler disables it.
class CommandEvent : public QEvent {
  public:
    static inline const QEvent::Type kType = QEvent::Type(QEvent::registerEventType());

    explicit CommandEvent(int id) : QEvent(kType), m_nID(id) {}
    const int m_nID;
};

// Safe from any thread: posting never waits.
inline void PostCommand(QObject* target, int id) {
    QCoreApplication::postEvent(target, new CommandEvent(id));
}
