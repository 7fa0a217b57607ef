/*
 * Keeps a flat Qt list model whose entries are nodes made by a factory under one container. Rows
 * enter through InstantiateNode and leave through RemoveNode, Clear or, when something else
 * destroys them, forget, which is connected to each row's destroyed signal. Each path changes
 * rows_ between the matching begin and end calls, so views stay in step, and sends countChanged
 * afterwards.
 */
#include "ui/RowListModel.h"

#include <algorithm>

#include "ui/UiLog.h"

namespace ui {

RowListModel::RowListModel(Node *container, Factory factory, QObject *parent)
    : QAbstractListModel(parent), container_(container), factory_(std::move(factory))
{
}

RowListModel::~RowListModel()
{
    // The rows belong to the list, not to the container.
    for (const QPointer<Node> &row : std::exchange(rows_, {})) {
        if (row) {
            // Cut before the delete, or destroyed would call forget on a list that is going away.
            disconnect(row, nullptr, this, nullptr);
            delete row.data();
        }
    }
}

Node *RowListModel::rowAt(int index) const
{
    return index >= 0 && index < count() ? rows_[std::size_t(index)].data() : nullptr;
}

int RowListModel::indexOf(const Node *row) const
{
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == row)
            return int(i);
    return -1;
}

Node *RowListModel::InstantiateNode()
{
    if (!container_ || !factory_) {
        qCWarning(lcUi) << "a row list without its container cannot make rows";
        return nullptr;
    }
    Node *row = factory_(container_);
    if (!row)
        return nullptr;
    if (row->parentNode() != container_)
        row->SetParent(container_);
    // A row destroyed by someone else (its container, say) leaves the list.
    connect(row, &QObject::destroyed, this, &RowListModel::forget);
    const int at = count();
    beginInsertRows({}, at, at);
    rows_.emplace_back(row);
    endInsertRows();
    emit countChanged();
    return row;
}

void RowListModel::RemoveNode(Node *row)
{
    const int at = indexOf(row);
    // indexOf(nullptr) can match an entry whose node is already gone, hence the second test.
    if (at < 0 || !row)
        return;
    // The row leaves the model before it is deleted, so a view can drop its delegate while the
    // object still exists.
    beginRemoveRows({}, at, at);
    rows_.erase(rows_.begin() + at);
    endRemoveRows();
    disconnect(row, nullptr, this, nullptr);
    delete row;
    emit countChanged();
}

void RowListModel::Clear()
{
    if (rows_.empty())
        return;
    beginResetModel();
    const auto rows = std::exchange(rows_, {});
    endResetModel();
    for (const QPointer<Node> &row : rows) {
        if (row) {
            disconnect(row, nullptr, this, nullptr);
            delete row.data();
        }
    }
    emit countChanged();
}

void RowListModel::ResizeRows(int n)
{
    n = std::max(0, n);
    // Rows go from the end: 5 rows cut to 3 lose index 4, then 3, and the first ones keep their
    // places.
    while (count() > n)
        RemoveNode(rows_.back());
    // A null row ends the loop, which might otherwise never reach n.
    while (count() < n)
        if (!InstantiateNode())
            return;
}

void RowListModel::forget(QObject *row)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The QPointer is already null here; compare the raw address.
        if (rows_[i].isNull() || static_cast<QObject *>(rows_[i].data()) == row) {
            beginRemoveRows({}, int(i), int(i));
            rows_.erase(rows_.begin() + std::ptrdiff_t(i));
            endRemoveRows();
            emit countChanged();
            return;
        }
    }
}

int RowListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row, has no children.
    return parent.isValid() ? 0 : count();
}

QVariant RowListModel::data(const QModelIndex &index, int role) const
{
    if (role != RowRole || !index.isValid() || index.row() >= count())
        return {};
    return QVariant::fromValue<QObject *>(rows_[std::size_t(index.row())].data());
}

QHash<int, QByteArray> RowListModel::roleNames() const
{
    return {{RowRole, "row"}};
}

} // namespace ui
