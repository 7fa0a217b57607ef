#pragma once

#include <QAbstractListModel>
#include <QPointer>

#include <functional>
#include <vector>

#include "ui/Node.h"

namespace ui {

// Rows made from a template inside a container node, as a list model the
// view shows with a Repeater or a ListView (role "row": the row object; role
// "index" as usual). Rows are nodes under the container, so they are shown
// and hidden with it and appear in its dump; the list owns and destroys them.
// A row refilled in place keeps its identity and only its properties change,
// so the view keeps its delegate. RowList<Row> is the typed front.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Row lists are created by their screen models")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(ui::Node *container READ container CONSTANT)

public:
    enum Roles { RowRole = Qt::UserRole + 1 };

    using Factory = std::function<Node *(Node *container)>;

    RowListModel(Node *container, Factory factory, QObject *parent = nullptr);
    ~RowListModel() override;

    Node *container() const { return container_; }
    int count() const { return int(rows_.size()); }
    Q_INVOKABLE ui::Node *rowAt(int index) const;
    int indexOf(const Node *row) const;

    // A new row from the template, appended. Null when the container is gone.
    Node *InstantiateNode();
    // Destroys one row; rows not in this list are left alone.
    void RemoveNode(Node *row);
    // Destroys every row.
    void Clear();
    // Keeps the first n rows (refilled in place by the caller), destroys the
    // rest and appends new ones up to n.
    void ResizeRows(int n);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void forget(QObject *row);

    QPointer<Node> container_;
    Factory factory_;
    std::vector<QPointer<Node>> rows_;
};

} // namespace ui
