#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "timing/Sequence.h"

namespace ui {

class Motion;

// A display object of a screen model: shown or hidden as a whole, with a
// parent, ordered children, scale, opacity, a position and a rotation.
//
// activeSelf is the node's own switch; activeInHierarchy (the QML property
// `shown`) is true when the node and every ancestor are active. OnShown() and
// OnHidden() run whenever a node's activeInHierarchy changes, for the node and
// each active descendant, parents before children, children in sibling order.
// Hooks run on changes only: a hook that hides a child that has not been told
// yet that it is shown skips that child. Constructing a node runs no hook (its
// derived parts do not exist yet): a node made under a shown parent starts
// shown without OnShown.
//
// Hiding a node stops every sequence it started; sequences start only on a
// shown node. Motions of the node (RunMotion) are separate: they run while the
// node exists, shown or not, and end with it.
class Node : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Nodes are created by their screen models")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool activeSelf READ activeSelf NOTIFY activeSelfChanged)
    // The state shownChanged last told: a view that reads it while a parent's
    // hooks are still running sees the value its next notification will change.
    Q_PROPERTY(bool shown READ shownNotified NOTIFY shownChanged)
    Q_PROPERTY(ui::Node *parentNode READ parentNode NOTIFY parentNodeChanged)
    Q_PROPERTY(QList<ui::Node *> childNodes READ childNodeList NOTIFY childNodesChanged)
    // For views that repeat over the children by index.
    Q_PROPERTY(int childCount READ childCount NOTIFY childNodesChanged)
    Q_PROPERTY(int siblingIndex READ siblingIndex NOTIFY siblingIndexChanged)
    Q_PROPERTY(double scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QVector3D rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    // The flight the node is making now (see Motion), or null.
    Q_PROPERTY(ui::Motion *motion READ motion NOTIFY motionChanged)
    // The item that draws this node, registered by the view so that motions
    // can find where a node is on screen. Not part of the model's state.
    Q_PROPERTY(QObject *viewItem READ viewItem WRITE setViewItem NOTIFY viewItemChanged)

public:
    explicit Node(const QString &name = {}, Node *parent = nullptr, bool active = true);
    ~Node() override;

    QString name() const { return name_; }
    Node *parentNode() const { return parent_; }
    const std::vector<Node *> &childNodes() const { return children_; }
    int childCount() const { return int(children_.size()); }
    // The child at `index`, or null.
    Q_INVOKABLE ui::Node *childAt(int index) const
    {
        return index >= 0 && index < int(children_.size()) ? children_[std::size_t(index)] : nullptr;
    }
    QList<Node *> childNodeList() const { return QList<Node *>(children_.begin(), children_.end()); }
    // The first direct child of that name, or null.
    Node *child(const QString &name) const;

    // Moves the node under another parent (null: a root), as its last child.
    // Hooks run when that changes whether the node is shown.
    void SetParent(Node *parent);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    bool shownNotified() const { return shownNotified_; }
    void SetActive(bool active);

    int siblingIndex() const;
    // Draws the node above its siblings.
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);

    double scale() const { return scale_; }
    void setScale(double s);
    double opacity() const { return opacity_; }
    void setOpacity(double o);
    // Layout units of the reference canvas, relative to the parent's view.
    QPointF position() const { return position_; }
    void setPosition(QPointF p);
    // Euler angles in degrees.
    QVector3D rotation() const { return rotation_; }
    void setRotation(QVector3D r);

    // Sequences belong to the node and stop when it is hidden. A non-empty
    // name stops the running sequence of that name first. False (and the
    // sequence never runs) when the node is not shown or there is no scheduler.
    bool StartSequence(timing::Sequence seq, const std::string &name = {});
    void StopSequence(const std::string &name);
    void StopAllSequences();
    bool IsSequenceRunning(const std::string &name) const;
    int sequenceCount() const;

    // Frame-driven changes of the node itself (moves, turns): they run while
    // the node exists, whether it is shown or not, and stop when it is
    // destroyed. Several may run at once.
    bool RunMotion(timing::Sequence seq);
    void StopMotions();
    int motionCount() const;

    Motion *motion() const;
    QObject *viewItem() const { return viewItem_; }
    void setViewItem(QObject *item);

    // The node's own state for the model dump (see NodeDump.h); controls add
    // theirs after calling the base.
    virtual QString typeName() const { return QStringLiteral("Node"); }
    virtual void dumpState(nlohmann::ordered_json &out) const;

signals:
    void activeSelfChanged();
    void shownChanged();
    void parentNodeChanged();
    void childNodesChanged();
    void siblingIndexChanged();
    void scaleChanged();
    void opacityChanged();
    void positionChanged();
    void rotationChanged();
    void motionChanged();
    void viewItemChanged();

protected:
    virtual void OnShown() {}
    virtual void OnHidden() {}

private:
    friend class Motion;
    void setMotion(Motion *m);
    void attach(Node *parent, bool notify);
    void detach();
    void siblingsReordered(std::size_t from, std::size_t to);
    // Brings the notified state of this node and its subtree in line with
    // activeInHierarchy, running the hooks of every node that changed.
    void refreshShown();

    QString name_;
    Node *parent_ = nullptr;
    std::vector<Node *> children_;
    bool activeSelf_ = true;
    bool shownNotified_ = false; // the state the hooks and signal last told
    double scale_ = 1.0;
    double opacity_ = 1.0;
    QPointF position_;
    QVector3D rotation_;
    QPointer<Motion> motion_;
    QPointer<QObject> viewItem_;
    std::unique_ptr<timing::Sequences> sequences_;
    std::unique_ptr<timing::Sequences> motions_;
};

} // namespace ui
