#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Calls handed from worker threads to the user-interface thread, which serves them. A worker
// that hands over a call with Synchronize blocks until the call has run; what the call throws
// is caught on the serving thread and thrown again in the worker. The serving thread runs the
// calls from its event loop (nudged through SetOnQueued) or, while it waits for something, from
// ServeUntil, so that a worker in a hand-over and a serving thread waiting for that worker
// never wait for each other.
class HandOver {
  public:
    HandOver();
    ~HandOver();
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;

    // Worker thread: runs `call` on the serving thread and returns when it has run there.
    // Throws what the call threw. Must not be called on the serving thread itself.
    void Synchronize(const std::function<void()>& call);
    // Any thread: queues `call` for the serving thread without waiting for it.
    void Post(std::function<void()> call);

    // Serving thread: runs every queued call, including those queued meanwhile; returns how
    // many ran. An exception of a posted call leaves here (after the call is dequeued).
    int ServePending();
    // Serving thread: runs queued calls until `done` holds. `done` is checked under the
    // queue's lock, before waiting and after every call and every Wake.
    void ServeUntil(const std::function<bool()>& done);
    // Any thread: makes ServeUntil check its condition again.
    void Wake();

    // Called on the queuing thread each time a call has been queued, so that the serving
    // thread's event loop can be nudged to call ServePending. It runs under the queue's lock
    // and must not call back into the queue. Empty for none.
    void SetOnQueued(std::function<void()> notify);

  private:
    struct Item;
    void Queue(const std::shared_ptr<Item>& item);
    void Run(Item& item);

    std::mutex mutex_;
    std::condition_variable queued_;    // the serving thread waits here
    std::condition_variable finished_;  // workers wait here for their call
    std::deque<std::shared_ptr<Item>> items_;
    std::function<void()> onQueued_;
};
