// Commands that must not run in the middle of a long effect. While an effect
// (an automatic placement, a shot, a modal question) is under way, a command
// arriving waits here; once nothing is under way the waiting commands run from
// the event loop in the order of arrival, one at a time: a command that starts
// an effect of its own holds back the ones behind it until that effect is over
// too.
#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace tarnok {

class CommandQueue {
public:
    using Command = std::function<void()>;

    // Marks an effect under way for its lifetime (a modal question).
    class Busy {
    public:
        explicit Busy(CommandQueue& q) : q_(q) { q_.hold(); }
        ~Busy() { q_.release(); }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        CommandQueue& q_;
    };

    // An effect begins and ends (a shot's sequence of steps, a placement).
    void hold() { ++busy_; }
    void release();

    bool busy() const { return busy_ > 0; }
    // Nothing under way and nothing waiting.
    bool idle() const { return busy_ == 0 && pending_.empty() && !drainPosted_; }
    // Commands waiting.
    size_t waiting() const { return pending_.size(); }

    // Runs `command` now when nothing is under way or waiting, else in its turn.
    void run(Command command);

    // Runs `hook` once, when the queue has drained after the effect under way
    // (a close request that waited). Asked again before then, the later hook
    // takes the earlier one's place: what waits for the end runs once.
    void afterDrain(Command hook) { whenDrained_ = std::move(hook); }

private:
    void postDrain();
    void drained();
    void drain();

    int busy_ = 0;
    bool drainPosted_ = false;
    std::deque<Command> pending_;
    Command whenDrained_;
    QObject context_; // the posted drain goes with the queue
};

} // namespace tarnok
