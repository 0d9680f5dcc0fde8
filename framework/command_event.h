#pragma once

#include <QCoreApplication>
#include <QEvent>

// A command posted to the main frame, a view or a document. On arrival it is checked
// against its update handler and dropped when that disables it: posted to the main frame or
// a view, it is routed like a command from a menu; posted to a document, it runs there.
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
