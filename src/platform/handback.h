#pragma once
// Work done on a thread of its own, its result handed back to the window
// that asked for it, if that window is still there. A slow or stalled class
// folder may keep the thread long after the window has closed, or after the
// program has begun to end: the result then goes nowhere, instead of to an
// object, or an application, that is gone.
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace melvora {

class HandBack {
public:
    explicit HandBack(QObject* receiver) : link_(std::make_shared<Link>()) { link_->receiver = receiver; }
    ~HandBack() { forget(); }
    HandBack(const HandBack&) = delete;
    HandBack& operator=(const HandBack&) = delete;

    // Runs work() on a thread of its own, then done(result) on the receiver's
    // thread, unless the receiver was forgotten first.
    template <class Work, class Done>
    void run(Work work, Done done) {
        std::thread([link = link_, work = std::move(work), done = std::move(done)]() mutable {
            auto result = work();
            const std::lock_guard<std::mutex> held(link->lock);
            if (!link->receiver) return;
            // Posted while the receiver is known to be alive: Qt drops a
            // posted call whose receiver is destroyed before it runs.
            QMetaObject::invokeMethod(
                link->receiver,
                [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); },
                Qt::QueuedConnection);
        }).detach();
    }

    // No result is handed back from now on.
    void forget() {
        const std::lock_guard<std::mutex> held(link_->lock);
        link_->receiver = nullptr;
    }

private:
    struct Link {
        std::mutex lock;
        QObject* receiver = nullptr;
    };
    std::shared_ptr<Link> link_;
};

}  // namespace melvora
