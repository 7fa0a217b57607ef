#include "timing/Sequence.h"

#include <QLoggingCategory>

#include <exception>
#include <map>
#include <vector>

Q_LOGGING_CATEGORY(lcSequence, "holdem.timing")

namespace timing {

// One started sequence: the root coroutine frame and what its owner needs to
// stop it safely, even from inside its own code.
struct SequenceTask : std::enable_shared_from_this<SequenceTask> {
    Sequence::Handle root;
    Scheduler *scheduler = nullptr;
    std::weak_ptr<Sequences::State> owner;
    std::uint64_t key = 0;
    bool running = false;  // a resume of this task is on the stack
    bool stopped = false;  // stop asked while running: destroy when it yields
    bool finished = false;

    void destroyFrame()
    {
        if (root) {
            auto h = std::exchange(root, {});
            h.destroy();
        }
    }
};

struct Sequences::State {
    Scheduler *scheduler = nullptr;
    std::uint64_t nextKey = 1;
    std::map<std::uint64_t, std::shared_ptr<SequenceTask>> tasks;
    std::map<std::string, std::uint64_t> names;

    void forget(std::uint64_t key)
    {
        tasks.erase(key);
        for (auto it = names.begin(); it != names.end(); ++it) {
            if (it->second == key) {
                names.erase(it);
                break;
            }
        }
    }
};

namespace {

// Every resume goes through here, so a frame is never destroyed while it runs.
void resumeTask(const std::shared_ptr<SequenceTask> &task, std::coroutine_handle<> h)
{
    task->running = true;
    h.resume();
    task->running = false;
    if (task->stopped || task->finished)
        task->destroyFrame();
}

void stopTask(const std::shared_ptr<SequenceTask> &task)
{
    if (task->running)
        task->stopped = true;
    else
        task->destroyFrame();
}

// Whether a suspending frame may register its wake-up: it runs under a task
// that is started and not stopped (a stopped one is destroyed when control
// returns; one not started by a Sequences set simply never resumes).
bool mayWait(Sequence::Handle h)
{
    auto &promise = h.promise();
    SequenceTask *task = promise.task;
    if (!task || !task->scheduler || task->stopped || task->finished)
        return false;
    // A frame belongs to one task for its whole life: the pointer is taken once.
    if (promise.waker.expired())
        promise.waker = task->weak_from_this();
    return !promise.waker.expired();
}

// The end of a wait: the frame is alive (destroying it cancels the pending
// call), its task may have gone meanwhile.
void wake(Sequence::Handle h)
{
    auto &promise = h.promise();
    if (auto task = promise.waker.lock()) {
        promise.pending = 0;
        resumeTask(task, h);
    }
}

} // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept
{
    auto &promise = h.promise();
    if (promise.continuation)
        return promise.continuation; // a nested sequence hands control back
    if (SequenceTask *task = promise.task) {
        task->finished = true;
        if (auto owner = task->owner.lock())
            owner->forget(task->key);
    }
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception()
{
    // A sequence that throws ends; the client goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception &e) {
        qCWarning(lcSequence) << "a timed sequence ended with an exception:" << e.what();
    } catch (...) {
        qCWarning(lcSequence) << "a timed sequence ended with an unknown exception";
    }
}

Sequence::promise_type::~promise_type()
{
    if (pending && task && task->scheduler)
        task->scheduler->cancel(pending);
}

Sequence &Sequence::operator=(Sequence &&other) noexcept
{
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept
{
    auto &child = handle_.promise();
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle_;
}

// The wake-ups capture a handle (and the awaiter, which lives in the frame):
// small enough to be held inside the callback without an allocation.
void Seconds::await_suspend(Sequence::Handle h)
{
    if (mayWait(h))
        h.promise().pending = h.promise().task->scheduler->after(seconds, [h] { wake(h); });
}

void NextFrame::await_suspend(Sequence::Handle h)
{
    if (mayWait(h))
        h.promise().pending = h.promise().task->scheduler->nextFrame([this, h](double dt) {
            frameSeconds = dt;
            wake(h);
        });
}

void EndOfFrame::await_suspend(Sequence::Handle h)
{
    if (mayWait(h))
        h.promise().pending = h.promise().task->scheduler->endOfFrame([h] { wake(h); });
}

Sequences::Sequences(Scheduler *scheduler)
    : state_(std::make_shared<State>())
{
    state_->scheduler = scheduler;
}

Sequences::~Sequences()
{
    stopAll();
}

bool Sequences::start(Sequence seq, const std::string &name)
{
    Scheduler *sched = state_->scheduler ? state_->scheduler : Scheduler::current();
    if (!sched || !seq.valid())
        return false;
    if (!name.empty())
        stop(name);
    auto task = std::make_shared<SequenceTask>();
    task->root = std::exchange(seq.handle_, {});
    task->scheduler = sched;
    task->owner = state_;
    task->key = state_->nextKey++;
    task->root.promise().task = task.get();
    state_->tasks.emplace(task->key, task);
    if (!name.empty())
        state_->names[name] = task->key;
    resumeTask(task, task->root);
    return true;
}

void Sequences::stop(const std::string &name)
{
    auto it = state_->names.find(name);
    if (it == state_->names.end())
        return;
    auto taskIt = state_->tasks.find(it->second);
    state_->names.erase(it);
    if (taskIt == state_->tasks.end())
        return;
    auto task = taskIt->second;
    state_->tasks.erase(taskIt);
    stopTask(task);
}

void Sequences::stopAll()
{
    auto tasks = std::move(state_->tasks);
    state_->tasks.clear();
    state_->names.clear();
    for (auto &[key, task] : tasks)
        stopTask(task);
}

bool Sequences::isRunning(const std::string &name) const
{
    return state_->names.count(name) > 0;
}

int Sequences::count() const
{
    return int(state_->tasks.size());
}

} // namespace timing
