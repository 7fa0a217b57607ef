#pragma once

#include <QList>

#include <functional>

#include "ui/RowListModel.h"

namespace ui {

// The typed front of RowListModel: rows of one template type.
//
//     ui::RowList<RoomRow> rooms{content};            // new RoomRow(content)
//     RoomRow *row = rooms.Instantiate();
//     row->txtName->setText(room.name);
//
// By default a row is made with `new Row(container)`; pass a factory for any
// other constructor.
template <typename Row>
class RowList : public RowListModel {
public:
    using RowFactory = std::function<Row *(Node *container)>;

    explicit RowList(Node *container, QObject *parent = nullptr)
        : RowList(container, [](Node *c) { return new Row(c); }, parent)
    {
    }
    RowList(Node *container, RowFactory factory, QObject *parent = nullptr)
        : RowListModel(container, [f = std::move(factory)](Node *c) -> Node * { return f(c); }, parent)
    {
    }

    Row *Instantiate() { return static_cast<Row *>(InstantiateNode()); }
    void Remove(Row *row) { RemoveNode(row); }
    Row *at(int index) const { return static_cast<Row *>(rowAt(index)); }
    // The row whose key() is `key`, or null (rows that have a key).
    Row *withKey(const QString &key) const
    {
        for (int i = 0; i < count(); ++i)
            if (Row *row = at(i); row && row->key() == key)
                return row;
        return nullptr;
    }
    QList<Row *> rows() const
    {
        QList<Row *> out;
        for (int i = 0; i < count(); ++i)
            out.append(at(i));
        return out;
    }
    // Keeps the first n rows, then returns them all so the caller refills
    // every one in place.
    QList<Row *> Resize(int n)
    {
        ResizeRows(n);
        return rows();
    }
};

} // namespace ui
