#include "platform/hand_over.h"

#include <exception>
#include <utility>

struct HandOver::Item {
    std::function<void()> call;
    bool waited = false;  // a worker blocks in Synchronize for it
    bool done = false;
    std::exception_ptr error;
};

HandOver::HandOver() = default;
HandOver::~HandOver() = default;

void HandOver::Queue(const std::shared_ptr<Item>& item) {
    {
        std::lock_guard lock(mutex_);
        items_.push_back(item);
        // Under the lock, so that once SetOnQueued has replaced it, the old one runs no more.
        if (onQueued_) {
            onQueued_();
        }
    }
    queued_.notify_all();
}

void HandOver::Synchronize(const std::function<void()>& call) {
    auto item = std::make_shared<Item>();
    item->call = call;
    item->waited = true;
    Queue(item);
    std::exception_ptr error;
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return item->done; });
        // Taken out under the lock: the exception then ends its life on this thread alone.
        error = std::move(item->error);
    }
    if (error) {
        std::rethrow_exception(error);
    }
}

void HandOver::Post(std::function<void()> call) {
    auto item = std::make_shared<Item>();
    item->call = std::move(call);
    Queue(item);
}

void HandOver::Run(Item& item) {
    if (!item.waited) {
        // Nobody waits for a posted call: its exception belongs to the serving thread.
        item.call();
        return;
    }
    try {
        item.call();
    } catch (...) {
        item.error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        item.done = true;
    }
    finished_.notify_all();
}

int HandOver::ServePending() {
    int served = 0;
    for (;;) {
        std::shared_ptr<Item> item;
        {
            std::lock_guard lock(mutex_);
            if (items_.empty()) {
                return served;
            }
            item = std::move(items_.front());
            items_.pop_front();
        }
        ++served;
        Run(*item);
    }
}

void HandOver::ServeUntil(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Calls first: a worker that handed one over before it ended gets it run.
        if (!items_.empty()) {
            auto item = std::move(items_.front());
            items_.pop_front();
            lock.unlock();
            Run(*item);
            lock.lock();
            continue;
        }
        if (done()) {
            return;
        }
        queued_.wait(lock);
    }
}

void HandOver::Wake() {
    { std::lock_guard lock(mutex_); }
    queued_.notify_all();
}

void HandOver::SetOnQueued(std::function<void()> notify) {
    std::lock_guard lock(mutex_);
    onQueued_ = std::move(notify);
}
