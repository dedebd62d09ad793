// Commands that must not run in the middle of a long effect. While an effect
// (an automatic placement, a shot) runs, the window processes events; a
// command arriving then waits here and runs when the effect is over, in the
// order of arrival, one at a time: a command that starts an effect of its own
// holds back the ones behind it until that effect is over too.
#pragma once

#include <deque>
#include <functional>

namespace tarnok {

class CommandQueue {
public:
    using Command = std::function<void()>;

    // Marks an effect under way for its lifetime.
    class Busy {
    public:
        explicit Busy(CommandQueue& q) : q_(q) { ++q_.busy_; }
        ~Busy() { q_.leave(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CommandQueue& q_;
    };

    bool busy() const { return busy_ > 0; }
    // Commands waiting.
    size_t waiting() const { return pending_.size(); }

    // Runs `command` now when nothing is under way, else when everything is over.
    void run(Command command);

    // Runs once the queue has drained after an effect (a close request that waited).
    void setWhenDrained(Command hook) { whenDrained_ = std::move(hook); }

private:
    void leave();
    void drain();

    int busy_ = 0;
    bool draining_ = false;
    std::deque<Command> pending_;
    Command whenDrained_;
};

} // namespace tarnok
