#include "CommandQueue.h"

#include <QTimer>

namespace tarnok {

void CommandQueue::run(Command command) {
    if (!idle()) {
        pending_.push_back(std::move(command));
        return;
    }
    command();
}

void CommandQueue::release() {
    --busy_;
    if (busy_ != 0) return;
    if (pending_.empty() && !drainPosted_) {
        drained();
        return;
    }
    postDrain();
}

// The waiting commands run from the event loop, after whatever ended the effect
// has finished its own work.
void CommandQueue::postDrain() {
    if (drainPosted_) return;
    drainPosted_ = true;
    QTimer::singleShot(0, &context_, [this] { drain(); });
}

void CommandQueue::drain() {
    drainPosted_ = false;
    // A command run from here may start an effect; what arrives meanwhile queues
    // behind the commands already waiting.
    while (!pending_.empty() && busy_ == 0) {
        Command next = std::move(pending_.front());
        pending_.pop_front();
        next();
    }
    if (pending_.empty() && busy_ == 0) drained();
}

void CommandQueue::drained() {
    if (!whenDrained_) return;
    const Command hook = std::move(whenDrained_);
    whenDrained_ = nullptr;
    hook();
}

} // namespace tarnok
