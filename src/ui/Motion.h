#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "timing/Scheduler.h"
#include "ui/Node.h"

namespace ui {

// One flight of a node (a card dealt, chips thrown, a label floating) from
// where one node is drawn to where another is drawn, over a duration. The
// model owns the timing: start() marks the flying node's `motion`, and when
// the duration has passed on the scheduler the motion finishes, clears the
// mark and runs its completion. The view of the flying node sees `motion`,
// finds the two end nodes' items on screen (Node::viewItem) and animates
// between them; it decides nothing.
//
// A motion is a child of the flying node unless given another parent, so it
// never outlives the node it moves. Destroying or cancelling it cancels the
// completion; the end nodes are held weakly.
class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Motions are created by their screen models")
    Q_PROPERTY(ui::Node *node READ node CONSTANT)
    Q_PROPERTY(ui::Node *fromNode READ fromNode CONSTANT)
    Q_PROPERTY(ui::Node *toNode READ toNode CONSTANT)
    Q_PROPERTY(double duration READ duration CONSTANT)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    Motion(Node *node, Node *fromNode, Node *toNode, double duration, QObject *parent = nullptr);
    ~Motion() override;

    // Makes and starts a motion that deletes itself once it has finished or
    // been cancelled. Returns null when it cannot start (no node or scheduler).
    static Motion *Fly(Node *node, Node *fromNode, Node *toNode, double duration,
                       std::function<void()> onComplete = {});

    Node *node() const { return node_; }
    Node *fromNode() const { return from_; }
    Node *toNode() const { return to_; }
    double duration() const { return duration_; }
    bool running() const { return pending_ != 0; }
    bool isFinished() const { return finished_; }

    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    // False when already running, finished, without its node or without a
    // scheduler (nullptr: the live one).
    bool start(timing::Scheduler *scheduler = nullptr);
    // Stops a running motion without completing it.
    void cancel();

signals:
    void started();
    void finished();
    void cancelled();
    void runningChanged();

private:
    void complete();
    void releaseNode();

    QPointer<Node> node_;
    QPointer<Node> from_;
    QPointer<Node> to_;
    double duration_ = 0.0;
    std::function<void()> onComplete_;
    timing::Scheduler *scheduler_ = nullptr;
    timing::Scheduler::Id pending_ = 0;
    bool finished_ = false;
    bool selfDelete_ = false;
};

} // namespace ui
