// Row lists: rows made from a template in a container, refilled in place,
// removed and destroyed by the list, seen by views through the list model.
// Child lists: a container's children (filtered) followed row by row.

#include <QAbstractItemModelTester>
#include <map>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ui/ChildListModel.h"
#include "ui/RowList.h"
#include "ui/Text.h"

namespace {

// A row of a lobby-like list: a node with a text and a counter of refills.
class RoomRow : public ui::Node {
public:
    // The text is a child of the row, so it is destroyed with it and txtName needs no delete of
    // its own.
    explicit RoomRow(ui::Node *parent) : ui::Node(QStringLiteral("row"), parent), txtName(new ui::Text("txtName", this)) {}
    ui::Text *txtName;
};

} // namespace

// Checks the list models without a view. Most tests attach a QAbstractItemModelTester before
// changing the list; it follows the model's signals and fails the test when they disagree with the
// rows. Each test builds its own container, and the order in which container, list and rows die is
// itself part of what is tested.
class TestRowList : public QObject {
    Q_OBJECT

private slots:
    void instantiateAppendsRowsUnderTheContainer()
    {
        ui::Node container("content");
        ui::RowList<RoomRow> rows(&container);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy count(&rows, &ui::RowListModel::countChanged);
        RoomRow *a = rows.Instantiate();
        RoomRow *b = rows.Instantiate();
        QVERIFY(a && b && a != b);
        QCOMPARE(rows.count(), 2);
        // One countChanged for each row added.
        QCOMPARE(count.count(), 2);
        QCOMPARE(rows.at(0), a);
        QCOMPARE(rows.at(1), b);
        // An index just past the end gives null, so callers may probe without checking count()
        // first.
        QCOMPARE(rows.at(2), nullptr);
        QCOMPARE(a->parentNode(), &container);
        // Row number and place among the container's children agree.
        QCOMPARE(b->siblingIndex(), 1);
        // The view reads the row object under the "row" role.
        const QModelIndex i = rows.index(1);
        QCOMPARE(rows.data(i, ui::RowListModel::RowRole).value<QObject *>(), b);
        // QML delegates reach the object by this name, so renaming the role would break them
        // without a compile error.
        QCOMPARE(rows.roleNames().value(ui::RowListModel::RowRole), QByteArray("row"));
        // Rows are shown and hidden with their container.
        container.SetActive(false);
        QVERIFY(!a->activeInHierarchy());
    }

    void refillInPlaceKeepsIdentity()
    {
        ui::Node container("content");
        ui::RowList<RoomRow> rows(&container);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto first = rows.Resize(3);
        for (int i = 0; i < 3; ++i)
            first[i]->txtName->setText(QStringLiteral("room %1").arg(i));
        // The spies start after the first Resize, so they count only what shrinking from 3 to 2
        // causes.
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy text(first[1]->txtName, &ui::Text::textChanged);

        const auto second = rows.Resize(2);
        QCOMPARE(second.size(), 2);
        // The same objects come back in the same order. Only the last row went, which is why a
        // single removal is signalled below.
        QCOMPARE(second[0], first[0]);
        QCOMPARE(second[1], first[1]);
        second[1]->txtName->setText("refilled");
        // The one change is the setText above; Resize itself left the text of a kept row alone.
        QCOMPARE(text.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(inserted.count(), 0);
        // A reset would make a view throw away its delegates and build them all again.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(rows.at(1)->txtName->text(), QStringLiteral("refilled"));
    }

    void removeAndClearDestroyRows()
    {
        ui::Node container("content");
        ui::RowList<RoomRow> rows(&container);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A QPointer turns null when its object is destroyed, so the test can ask about a row
        // after it is gone.
        QPointer<RoomRow> a = rows.Instantiate();
        QPointer<RoomRow> b = rows.Instantiate();
        QPointer<RoomRow> c = rows.Instantiate();
        rows.Remove(b);
        // The row is destroyed within Remove itself: no event loop runs here that could carry out
        // a deferred delete.
        QVERIFY(b.isNull());
        QCOMPARE(rows.count(), 2);
        // The gap closes: c moves from index 2 to 1.
        QCOMPARE(c->siblingIndex(), 1);

        // A row of another list is left alone.
        ui::RowList<RoomRow> other(&container);
        QPointer<RoomRow> foreign = other.Instantiate();
        rows.Remove(foreign);
        QVERIFY(!foreign.isNull());

        // Clear destroys the list's own rows, a and c, not whatever else the container holds.
        rows.Clear();
        QVERIFY(a.isNull());
        QVERIFY(c.isNull());
        QCOMPARE(rows.count(), 0);
        QCOMPARE(container.childNodes().size(), std::size_t(1)); // the foreign row
    }

    void rowDestroyedElsewhereLeavesTheList()
    {
        ui::Node container("content");
        ui::RowList<RoomRow> rows(&container);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.Instantiate();
        RoomRow *b = rows.Instantiate();
        // Nobody tells the list. It has to notice the deletion and drop the row, or at(1) would
        // hand out a dangling pointer.
        delete b;
        QCOMPARE(rows.count(), 1);
        QVERIFY(rows.at(0) != nullptr);
    }

    void listDestroyedDestroysItsRows()
    {
        ui::Node container("content");
        // Declared outside the block so that it can still be asked once the list is gone.
        QPointer<RoomRow> a;
        {
            ui::RowList<RoomRow> rows(&container);
            a = rows.Instantiate();
        }
        QVERIFY(a.isNull());
        QVERIFY(container.childNodes().empty());
    }

    void containerDestroyedFirst()
    {
        // On the heap so that it can be deleted while the list is still alive.
        auto *container = new ui::Node("content");
        ui::RowList<RoomRow> rows(container);
        QPointer<RoomRow> a = rows.Instantiate();
        delete container; // takes its child nodes with it
        QVERIFY(a.isNull());
        QCOMPARE(rows.count(), 0);
        // Has to be set before the call that warns, with the exact text. The test also fails if
        // the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, "a row list without its container cannot make rows");
        QCOMPARE(rows.Instantiate(), nullptr);
    }

    void childListFollowsChildrenRowByRow_data();
    void childListFollowsChildrenRowByRow();
    void childListOutlivesItsContainer()
    {
        auto *container = new ui::Node("container");
        new ui::Node("a", container);
        new ui::Node("b", container);
        // An empty filter lets each child through, hence the count of 2.
        ui::ChildListModel list(container, {});
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(list.count(), 2);
        delete container;
        QCOMPARE(list.count(), 0);
        // With the container gone the list is empty, and asking for a row gives null.
        QCOMPARE(list.nodeAt(0), nullptr);
    }

    void customFactory()
    {
        ui::Node container("content");
        int made = 0;
        // The factory receives the parent for the new row. It runs once per Instantiate and not
        // when the list is built, so made ends at 2 and the second name is "line2".
        ui::RowList<ui::Text> rows(&container, [&](ui::Node *parent) {
            ++made;
            return new ui::Text(QStringLiteral("line%1").arg(made), parent);
        });
        rows.Instantiate();
        ui::Text *second = rows.Instantiate();
        QCOMPARE(second->name(), QStringLiteral("line2"));
        QCOMPARE(made, 2);
    }
};

void TestRowList::childListFollowsChildrenRowByRow_data()
{
    // Steps: "+n" adds a child named n, "-n" takes it out, "~n" destroys it.
    // Children whose name starts with "x" are filtered out.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("rows");
    // Expected numbers of rowsInserted and rowsRemoved signals, not rows left: "back at the end"
    // adds a twice and b once, so 3 and 1 although two rows remain.
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::newRow("appended") << QStringList{"+a", "+b", "+c"} << QStringList{"a", "b", "c"} << 3 << 0;
    // x1 comes and goes without a signal: 2 insertions, no removal.
    QTest::newRow("filtered out") << QStringList{"+a", "+x1", "+b", "-x1"} << QStringList{"a", "b"} << 2 << 0;
    QTest::newRow("taken out of the middle") << QStringList{"+a", "+b", "+c", "-b"} << QStringList{"a", "c"} << 3 << 1;
    QTest::newRow("destroyed") << QStringList{"+a", "+b", "~a", "+c"} << QStringList{"b", "c"} << 3 << 1;
    QTest::newRow("back at the end") << QStringList{"+a", "+b", "-a", "+a"} << QStringList{"b", "a"} << 3 << 1;
    QTest::newRow("all gone") << QStringList{"+a", "+b", "-a", "~b"} << QStringList{} << 2 << 2;
}

void TestRowList::childListFollowsChildrenRowByRow()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    ui::Node container("container");
    ui::ChildListModel list(&container, [](const ui::Node *child) { return !child->name().startsWith('x'); });
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    std::map<QString, ui::Node *> made;
    for (const QString &step : steps) {
        const QString name = step.mid(1);
        if (step.startsWith('+')) {
            // The lookup creates a null entry for a new name. A node taken out earlier is still in
            // the map, so "+a" after "-a" brings back the same object.
            if (!made[name])
                made[name] = new ui::Node(name, nullptr);
            made[name]->SetParent(&container);
        } else if (step.startsWith('-')) {
            // Without a parent the node belongs to the test, which deletes it at the end.
            made[name]->SetParent(nullptr);
        } else {
            delete made[name];
            // Keeps the cleanup loop from deleting the node a second time.
            made[name] = nullptr;
        }
    }
    QStringList seen;
    for (int i = 0; i < list.rowCount(); ++i)
        seen << list.data(list.index(i), ui::ChildListModel::NodeRole).value<ui::Node *>()->name();
    QCOMPARE(seen, rows);
    QCOMPARE(list.count(), int(rows.size()));
    QCOMPARE(inserts.count(), inserted);
    QCOMPARE(removes.count(), removed);
    // Changes must arrive row by row; a reset would give the right names too, so it is ruled out
    // here.
    QCOMPARE(resets.count(), 0);
    // Only nodes without a parent are deleted; those still in the container go with it when it
    // leaves scope.
    for (auto &[name, node] : made)
        if (node && !node->parentNode())
            delete node;
}

// Nodes and list models need no window, so a core application without a platform plugin is enough.
QTEST_GUILESS_MAIN(TestRowList)
#include "tst_rowlist.moc"
