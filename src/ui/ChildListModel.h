#pragma once

#include <QAbstractListModel>
#include <QPointer>

#include <functional>
#include <vector>

#include "ui/Node.h"

namespace ui {

// The children of a node that pass a filter, as a list model (role "node")
// that follows the node's children row by row: a child added or taken out
// inserts or removes its row only, so a Repeater over it makes one delegate
// per new child instead of rebuilding all of them. The filter must keep its
// answer for a child while the child stays (a name, a type).
class ChildListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Child lists are created by their screen models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { NodeRole = Qt::UserRole + 1 };
    using Filter = std::function<bool(const Node *)>;

    ChildListModel(Node *container, Filter filter, QObject *parent = nullptr);

    int count() const { return int(rows_.size()); }
    Q_INVOKABLE ui::Node *nodeAt(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void sync();

    QPointer<Node> container_;
    Filter filter_;
    std::vector<QPointer<Node>> rows_;
};

} // namespace ui
