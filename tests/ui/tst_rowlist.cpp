// Row lists: rows made from a template in a container, refilled in place,
// removed and destroyed by the list, seen by views through the list model.

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "ui/RowList.h"
#include "ui/Text.h"

namespace {

// A row of a lobby-like list: a node with a text and a counter of refills.
class RoomRow : public ui::Node {
public:
    explicit RoomRow(ui::Node *parent) : ui::Node(QStringLiteral("row"), parent), txtName(new ui::Text("txtName", this)) {}
    ui::Text *txtName;
};

} // namespace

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
        QCOMPARE(count.count(), 2);
        QCOMPARE(rows.at(0), a);
        QCOMPARE(rows.at(1), b);
        QCOMPARE(rows.at(2), nullptr);
        QCOMPARE(a->parentNode(), &container);
        QCOMPARE(b->siblingIndex(), 1);
        // The view reads the row object under the "row" role.
        const QModelIndex i = rows.index(1);
        QCOMPARE(rows.data(i, ui::RowListModel::RowRole).value<QObject *>(), b);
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
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy text(first[1]->txtName, &ui::Text::textChanged);

        const auto second = rows.Resize(2);
        QCOMPARE(second.size(), 2);
        QCOMPARE(second[0], first[0]);
        QCOMPARE(second[1], first[1]);
        second[1]->txtName->setText("refilled");
        QCOMPARE(text.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(rows.at(1)->txtName->text(), QStringLiteral("refilled"));
    }

    void removeAndClearDestroyRows()
    {
        ui::Node container("content");
        ui::RowList<RoomRow> rows(&container);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QPointer<RoomRow> a = rows.Instantiate();
        QPointer<RoomRow> b = rows.Instantiate();
        QPointer<RoomRow> c = rows.Instantiate();
        rows.Remove(b);
        QVERIFY(b.isNull());
        QCOMPARE(rows.count(), 2);
        QCOMPARE(c->siblingIndex(), 1);

        // A row of another list is left alone.
        ui::RowList<RoomRow> other(&container);
        QPointer<RoomRow> foreign = other.Instantiate();
        rows.Remove(foreign);
        QVERIFY(!foreign.isNull());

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
        delete b;
        QCOMPARE(rows.count(), 1);
        QVERIFY(rows.at(0) != nullptr);
    }

    void listDestroyedDestroysItsRows()
    {
        ui::Node container("content");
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
        auto *container = new ui::Node("content");
        ui::RowList<RoomRow> rows(container);
        QPointer<RoomRow> a = rows.Instantiate();
        delete container; // takes its child nodes with it
        QVERIFY(a.isNull());
        QCOMPARE(rows.count(), 0);
        QTest::ignoreMessage(QtWarningMsg, "a row list without its container cannot make rows");
        QCOMPARE(rows.Instantiate(), nullptr);
    }

    void customFactory()
    {
        ui::Node container("content");
        int made = 0;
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

QTEST_GUILESS_MAIN(TestRowList)
#include "tst_rowlist.moc"
