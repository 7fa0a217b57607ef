#include "ui/ChildListModel.h"

#include <algorithm>
#include <unordered_set>

namespace ui {

ChildListModel::ChildListModel(Node *container, Filter filter, QObject *parent)
    : QAbstractListModel(parent), container_(container), filter_(std::move(filter))
{
    if (!container_)
        return;
    connect(container_, &Node::childNodesChanged, this, &ChildListModel::sync);
    // A container on its way out is not asked for its children again.
    connect(container_, &QObject::destroyed, this, [this] {
        container_ = nullptr;
        sync();
    });
    sync();
}

Node *ChildListModel::nodeAt(int index) const
{
    return index >= 0 && index < count() ? rows_[std::size_t(index)].data() : nullptr;
}

void ChildListModel::sync()
{
    std::vector<Node *> wanted;
    if (container_) {
        for (Node *child : container_->childNodes())
            if (!filter_ || filter_(child))
                wanted.push_back(child);
    }
    const int before = count();

    // Rows whose child left (or was destroyed) go first, from the back so the
    // indices stay right.
    const std::unordered_set<const Node *> keep(wanted.begin(), wanted.end());
    for (int i = count() - 1; i >= 0; --i) {
        if (rows_[std::size_t(i)] && keep.count(rows_[std::size_t(i)].data()))
            continue;
        beginRemoveRows({}, i, i);
        rows_.erase(rows_.begin() + i);
        endRemoveRows();
    }

    // What is left keeps its order among the wanted children (children are
    // appended or taken out, never reordered): the new ones go in between.
    // Anything else (a reordering) is told as a reset.
    std::size_t row = 0;
    bool inOrder = true;
    for (std::size_t k = 0; k < wanted.size() && inOrder; ++k) {
        if (row < rows_.size() && rows_[row] == wanted[k]) {
            ++row;
            continue;
        }
        if (std::find(rows_.begin() + std::ptrdiff_t(row), rows_.end(), wanted[k]) != rows_.end()) {
            inOrder = false;
            break;
        }
        beginInsertRows({}, int(row), int(row));
        rows_.insert(rows_.begin() + std::ptrdiff_t(row), QPointer<Node>(wanted[k]));
        endInsertRows();
        ++row;
    }
    if (!inOrder) {
        beginResetModel();
        rows_.assign(wanted.begin(), wanted.end());
        endResetModel();
    }
    if (count() != before)
        emit countChanged();
}

int ChildListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ChildListModel::data(const QModelIndex &index, int role) const
{
    if (role != NodeRole || index.row() < 0 || index.row() >= count())
        return {};
    return QVariant::fromValue(rows_[std::size_t(index.row())].data());
}

QHash<int, QByteArray> ChildListModel::roleNames() const
{
    return {{NodeRole, "node"}};
}

} // namespace ui
