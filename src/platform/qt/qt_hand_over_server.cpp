#include "platform/qt/qt_hand_over_server.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/hand_over.h"

namespace {

QEvent::Type NudgeType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

}  // namespace

QtHandOverServer::QtHandOverServer(HandOver& queue, QObject* parent)
    : QObject(parent), queue_(queue) {
    NudgeType();
    queue_.SetOnQueued([this] { Nudge(); });
    // Calls queued before the server existed.
    Nudge();
}

QtHandOverServer::~QtHandOverServer() {
    queue_.SetOnQueued({});
}

void QtHandOverServer::Nudge() {
    if (!nudged_.exchange(true)) {
        QCoreApplication::postEvent(this, new QEvent(NudgeType()));
    }
}

bool QtHandOverServer::event(QEvent* e) {
    if (e->type() != NudgeType()) {
        return QObject::event(e);
    }
    // Cleared first: a call queued while these run posts a new nudge.
    nudged_ = false;
    queue_.ServePending();
    return true;
}
