/*
 * Runs the given callback each time the constructing thread's event dispatcher is about to block.
 */
#include "platform/qt/qt_idle_hook.h"

#include <QAbstractEventDispatcher>
#include <QThread>

QtIdleHook::QtIdleHook(std::function<void()> onIdle) : onIdle_(std::move(onIdle)) {
    QAbstractEventDispatcher* dispatcher =
        QAbstractEventDispatcher::instance(QThread::currentThread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (running_) {
            return;
        }
        running_ = true;
        // A destructor clears the flag, so an onIdle_ that throws does not silence later idle
        // calls.
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{running_};
        onIdle_();
    });
}
