/*
 * Times a node's flight with one scheduled call and marks the node while it lasts. start()
 * schedules the call and sets the mark; complete() or cancel() removes it and then signals. Slots
 * and the completion may destroy the motion, so a QPointer to itself is checked before members are
 * used again.
 */
#include "ui/Motion.h"

#include <algorithm>

#include "ui/UiLog.h"

namespace ui {

Motion::Motion(Node *node, Node *fromNode, Node *toNode, double duration, QObject *parent)
    : QObject(parent ? parent : node), node_(node), from_(fromNode), to_(toNode),
      duration_(std::max(0.0, duration))
{
}

Motion::~Motion()
{
    if (pending_ && scheduler_)
        scheduler_->cancel(pending_);
    releaseNode();
}

Motion *Motion::Fly(Node *node, Node *fromNode, Node *toNode, double duration,
                    std::function<void()> onComplete)
{
    if (!node)
        return nullptr;
    auto *m = new Motion(node, fromNode, toNode, duration);
    m->setOnComplete(std::move(onComplete));
    m->selfDelete_ = true;
    if (!m->start()) {
        delete m;
        return nullptr;
    }
    return m;
}

bool Motion::start(timing::Scheduler *scheduler)
{
    if (pending_ || finished_ || !node_)
        return false;
    scheduler_ = scheduler ? scheduler : timing::Scheduler::current();
    if (!scheduler_) {
        qCWarning(lcUi) << "a motion needs a scheduler";
        return false;
    }
    QPointer<Motion> self(this);
    pending_ = scheduler_->after(duration_, [this] {
        // Cleared first, so running() is already false when complete() signals.
        pending_ = 0;
        complete();
    });
    node_->setMotion(this);
    emit runningChanged();
    if (self)
        emit started();
    return true;
}

void Motion::cancel()
{
    if (!pending_)
        return;
    scheduler_->cancel(pending_);
    // With this at zero before any signal, a slot that calls cancel() again returns at once.
    pending_ = 0;
    releaseNode();
    QPointer<Motion> self(this);
    emit runningChanged();
    if (self)
        emit cancelled();
    if (self && selfDelete_)
        deleteLater();
}

void Motion::complete()
{
    finished_ = true;
    releaseNode();
    QPointer<Motion> self(this);
    emit runningChanged();
    if (self)
        emit finished();
    // The completion may destroy this motion (its node, say): take it first.
    auto done = std::move(onComplete_);
    // Copied to a local, as is the completion, because done() may destroy this object.
    const bool selfDelete = selfDelete_;
    if (done)
        done();
    if (self && selfDelete)
        deleteLater();
}

void Motion::releaseNode()
{
    // Another motion may have marked the node since; its mark must stay.
    if (node_ && node_->motion() == this)
        node_->setMotion(nullptr);
}

} // namespace ui
