#include "CommandQueue.h"

namespace tarnok {

void CommandQueue::run(Command command) {
    if (busy() || draining_) {
        pending_.push_back(std::move(command));
        return;
    }
    command();
}

void CommandQueue::leave() {
    --busy_;
    if (busy_ == 0 && !draining_) drain();
}

void CommandQueue::drain() {
    draining_ = true;
    // A command run from here may start an effect; what arrives meanwhile queues
    // behind the commands already waiting.
    while (!pending_.empty() && busy_ == 0) {
        Command next = std::move(pending_.front());
        pending_.pop_front();
        next();
    }
    draining_ = false;
    if (pending_.empty() && busy_ == 0 && whenDrained_) whenDrained_();
}

} // namespace tarnok
