/*
 * Keeps a tree of nodes where being shown is worked out by walking up to the root. SetActive and
 * SetParent change the tree and then call refreshShown, which compares the live answer with the
 * last one told and carries a difference down the subtree. Signals and hooks may change the tree
 * while they run, so walks that notify children use guarded copies. The parent link is held twice,
 * in parent_ and as the QObject parent, and attach sets both.
 */
#include "ui/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "ui/Motion.h"
#include "ui/UiLog.h"

namespace ui {

Node::Node(const QString &name, Node *parent, bool active)
    : QObject(parent), name_(name), activeSelf_(active)
{
    if (!name_.isEmpty())
        setObjectName(name_);
    // QObject already has its parent here, so attach only records the tree links; without notify,
    // the parent sends no childNodesChanged for a half-built node.
    if (parent)
        attach(parent, false);
    shownNotified_ = activeInHierarchy();
}

Node::~Node()
{
    // Sequences and motions go first, while the fields their steps may touch still exist. No hook
    // runs on destruction, as refreshShown is not called.
    sequences_.reset();
    motions_.reset();
    detach();
    // Children are QObject children and are deleted by ~QObject; detach them
    // first so they do not reach back into a half-destroyed parent.
    for (Node *c : children_)
        c->parent_ = nullptr;
    children_.clear();
}

Node *Node::child(const QString &name) const
{
    for (Node *c : children_)
        if (c->name_ == name)
            return c;
    return nullptr;
}

bool Node::activeInHierarchy() const
{
    for (const Node *n = this; n; n = n->parent_)
        if (!n->activeSelf_)
            return false;
    return true;
}

void Node::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    emit activeSelfChanged();
    refreshShown();
}

void Node::refreshShown()
{
    const bool now = activeInHierarchy();
    if (now == shownNotified_)
        return; // nothing below can have changed either
    QPointer<Node> self(this);
    // Stored before anyone is told, so a nested call compares against it. If OnShown calls
    // SetActive(false), the inner call sees false against true and runs OnHidden; back out here,
    // children never told they were shown find no change.
    shownNotified_ = now;
    if (!now)
        StopAllSequences();
    emit shownChanged();
    if (!self)
        return;
    if (now)
        OnShown();
    else
        OnHidden();
    if (!self)
        return;
    // A hook may add, remove or reorder children: walk a guarded copy and
    // skip any that left meanwhile.
    std::vector<QPointer<Node>> kids(children_.begin(), children_.end());
    for (const QPointer<Node> &c : kids) {
        if (!self)
            return;
        // A child that moved away meanwhile was already refreshed by its own SetParent.
        if (c && c->parent_ == this)
            c->refreshShown();
    }
}

void Node::SetParent(Node *parent)
{
    if (parent == parent_)
        return;
    // The walk starts at the new parent itself, so a node cannot go under itself either. A loop in
    // parent_ could keep activeInHierarchy from ever ending.
    for (const Node *p = parent; p; p = p->parent_) {
        if (p == this) {
            qCWarning(lcUi) << "refused to move node" << name_ << "under its own descendant";
            return;
        }
    }
    detach();
    if (parent)
        attach(parent, true);
    else
        setParent(static_cast<QObject *>(nullptr));
    emit parentNodeChanged();
    emit siblingIndexChanged();
    refreshShown();
}

void Node::attach(Node *parent, bool notify)
{
    parent_ = parent;
    if (QObject::parent() != parent)
        setParent(static_cast<QObject *>(parent));
    parent->children_.push_back(this);
    if (notify)
        emit parent->childNodesChanged();
}

void Node::detach()
{
    if (!parent_)
        return;
    Node *old = parent_;
    auto &s = old->children_;
    auto it = std::find(s.begin(), s.end(), this);
    // Cleared before the signals below, so a slot that asks this node for its parent or index gets
    // null and 0.
    parent_ = nullptr;
    if (it == s.end())
        return;
    const auto from = std::size_t(it - s.begin());
    s.erase(it);
    // Erasing slot 1 of 4 leaves three children, and those now at 1 and 2 are told their index
    // changed; erasing the last tells none.
    old->siblingsReordered(from, old->children_.size());
    emit old->childNodesChanged();
}

void Node::siblingsReordered(std::size_t from, std::size_t to)
{
    to = std::min(to, children_.size());
    if (from >= to)
        return;
    // Copy: a slot may change the tree.
    const std::vector<QPointer<Node>> kids(children_.begin() + std::ptrdiff_t(from),
                                           children_.begin() + std::ptrdiff_t(to));
    for (const QPointer<Node> &c : kids)
        if (c)
            emit c->siblingIndexChanged();
}

int Node::siblingIndex() const
{
    if (!parent_)
        return 0;
    const auto &s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Node::SetSiblingIndex(int index)
{
    if (!parent_)
        return;
    auto &s = parent_->children_;
    const int count = int(s.size());
    index = std::clamp(index, 0, count - 1);
    const int current = siblingIndex();
    if (current == index)
        return;
    s.erase(s.begin() + current);
    // The index counts places after the removal. Moving A in A B C D from 0 to 2 gives B C A D,
    // and the range 0 to 3, end excluded, leaves D untold.
    s.insert(s.begin() + index, this);
    parent_->siblingsReordered(std::size_t(std::min(current, index)), std::size_t(std::max(current, index)) + 1);
    emit parent_->childNodesChanged();
}

void Node::SetAsLastSibling()
{
    if (parent_)
        SetSiblingIndex(int(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Node::setScale(double s)
{
    if (scale_ == s)
        return;
    scale_ = s;
    emit scaleChanged();
}

void Node::setOpacity(double o)
{
    if (opacity_ == o)
        return;
    opacity_ = o;
    emit opacityChanged();
}

void Node::setPosition(QPointF p)
{
    // QPointF compares approximately, so a move within rounding error is dropped without a signal.
    if (position_ == p)
        return;
    position_ = p;
    emit positionChanged();
}

void Node::setRotation(QVector3D r)
{
    if (rotation_ == r)
        return;
    rotation_ = r;
    emit rotationChanged();
}

bool Node::StartSequence(timing::Sequence seq, const std::string &name)
{
    if (!activeInHierarchy())
        return false;
    if (!sequences_)
        sequences_ = std::make_unique<timing::Sequences>();
    return sequences_->start(std::move(seq), name);
}

void Node::StopSequence(const std::string &name)
{
    if (sequences_)
        sequences_->stop(name);
}

void Node::StopAllSequences()
{
    if (sequences_)
        sequences_->stopAll();
}

bool Node::IsSequenceRunning(const std::string &name) const
{
    return sequences_ && sequences_->isRunning(name);
}

int Node::sequenceCount() const
{
    return sequences_ ? sequences_->count() : 0;
}

bool Node::RunMotion(timing::Sequence seq)
{
    if (!motions_)
        motions_ = std::make_unique<timing::Sequences>();
    return motions_->start(std::move(seq));
}

void Node::StopMotions()
{
    if (motions_)
        motions_->stopAll();
}

int Node::motionCount() const
{
    return motions_ ? motions_->count() : 0;
}

Motion *Node::motion() const
{
    return motion_;
}

void Node::setMotion(Motion *m)
{
    if (motion_ == m)
        return;
    motion_ = m;
    emit motionChanged();
}

void Node::setViewItem(QObject *item)
{
    if (viewItem_ == item)
        return;
    viewItem_ = item;
    emit viewItemChanged();
}

void Node::dumpState(nlohmann::ordered_json &out) const
{
    out["name"] = name_.toStdString();
    out["type"] = typeName().toStdString();
    // Asked live rather than read from shownNotified_, so a dump taken while hooks run shows the
    // current state.
    out["shown"] = activeInHierarchy();
    out["activeSelf"] = activeSelf_;
    // Only what differs from the defaults, so dumps stay short.
    if (scale_ != 1.0)
        out["scale"] = scale_;
    if (opacity_ != 1.0)
        out["opacity"] = opacity_;
}

} // namespace ui
