// The big-cards view: which slots SetCards fills and shows for none, one, two
// and four codes, that it always shows the panel, that closing or hiding it
// hides every slot, and the decoding of the big-cards answer.

#include <QRegularExpression>
#include <QTest>

#include "BigCardsData.h"
#include "BigcardPanel.h"
#include "net/RecordCodec.h"
#include "timing/VirtualScheduler.h"

// Drives a BigcardPanel on virtual time and reads its slots back through CardList(). Each panel
// test makes the scheduler before the panel, so the panel goes first when the test ends. The
// data-driven tests take their rows from the _data method of the same name, and the last test
// leaves the panel out and decodes JSON text alone.
class TestBigcardPanel : public QObject {
    Q_OBJECT

private:
    // Counts the slots' own active flags, not whether they can be seen. A slot left active under a
    // hidden panel would still count, which is what closingHidesEverySlot has to notice.
    static int shownSlots(const BigcardPanel &panel)
    {
        int n = 0;
        for (PokerCard *slot : panel.CardList())
            n += slot->activeSelf() ? 1 : 0;
        return n;
    }

private slots:
    void startsHidden()
    {
        timing::VirtualScheduler sched;
        ui::Node table("table");
        BigcardPanel panel(&table);
        QVERIFY(!panel.activeSelf());
        QCOMPARE(int(panel.CardList().size()), BigcardPanel::DefaultSlots);
        // Both accessors must report the same slots. The casts are there because QCOMPARE wants
        // the same type on both sides.
        QCOMPARE(panel.cardList().size(), qsizetype(BigcardPanel::DefaultSlots));
        QCOMPARE(shownSlots(panel), 0);
    }

    void setCards_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("slotsClosed");
        QTest::newRow("none") << QStringList() << 0 << false;
        // A single code counts as no card to show: the panel opens, but no slot is active and
        // every slot goes back to its back. The row with no codes checks only that none is shown.
        QTest::newRow("one: no card") << QStringList{"AS"} << 0 << true;
        QTest::newRow("two") << QStringList{"AS", "KD"} << 2 << false;
        QTest::newRow("four") << QStringList{"AS", "KD", "2H", "TC"} << 4 << false;
    }

    void setCards()
    {
        QFETCH(QStringList, codes);
        QFETCH(int, shown);
        QFETCH(bool, slotsClosed);
        timing::VirtualScheduler sched;
        ui::Node table("table");
        BigcardPanel panel(&table);
        // Whatever an earlier hand left in the slots.
        for (PokerCard *slot : panel.CardList())
            slot->DisplayCardWithoutAnimation(QStringLiteral("9S"));

        panel.SetCards(codes);
        QVERIFY(panel.activeInHierarchy());
        QCOMPARE(shownSlots(panel), shown);
        // Runs to the expected count and not to the number of codes, so the one-code row checks no
        // face here.
        for (int i = 0; i < shown; ++i) {
            PokerCard *slot = panel.CardList()[std::size_t(i)];
            QCOMPARE(slot->currentCard(), codes[i]);
            QCOMPARE(slot->card()->sprite(), QStringLiteral("card/") + codes[i]);
            QVERIFY(slot->isOpened());
            QVERIFY(!slot->flipping()); // drawn without the flip
            QCOMPARE(slot->rotation(), QVector3D());
        }
        for (PokerCard *slot : panel.CardList()) {
            if (slotsClosed) {
                QVERIFY(!slot->isOpened());
                QCOMPARE(slot->card()->sprite(), QStringLiteral("card/back"));
            }
        }
        // A second with no frames running afterwards shows that filling the slots started no
        // animation.
        sched.advance(1.0);
        QVERIFY(!sched.framesRunning());
    }

    void fewerCardsHideTheRest()
    {
        timing::VirtualScheduler sched;
        BigcardPanel panel;
        panel.SetCards({"AS", "KD", "2H", "TC"});
        // Filled again without closing in between: slots 2 and 3 still hold the earlier hand and
        // must be hidden, while slots 0 and 1 take the new codes.
        panel.SetCards({"QC", "QD"});
        QCOMPARE(shownSlots(panel), 2);
        QCOMPARE(panel.CardList()[1]->currentCard(), QStringLiteral("QD"));
    }

    void moreCardsThanSlots()
    {
        timing::VirtualScheduler sched;
        BigcardPanel panel(nullptr, 2);
        // Has to be announced before the call. The test also fails if the warning does not come,
        // so dropping the third card silently would be noticed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("big cards")));
        panel.SetCards({"AS", "KD", "2H"});
        QCOMPARE(shownSlots(panel), 2);
        QVERIFY(panel.activeSelf());
    }

    void closingHidesEverySlot_data()
    {
        QTest::addColumn<bool>("byCloseButton"); // else the table itself is hidden
        QTest::newRow("close button") << true;
        QTest::newRow("table hidden") << false;
    }

    void closingHidesEverySlot()
    {
        QFETCH(bool, byCloseButton);
        timing::VirtualScheduler sched;
        ui::Node table("table");
        BigcardPanel panel(&table);
        panel.SetCards({"AS", "KD"});
        if (byCloseButton) {
            panel.CloseButtonTap();
            QVERIFY(!panel.activeSelf());
        } else {
            table.SetActive(false);
        }
        QCOMPARE(shownSlots(panel), 0);
        // Showing the table again must not bring the old cards back, so the slots' own flags have
        // to be off and not merely covered by a hidden parent.
        table.SetActive(true);
        if (!byCloseButton) // the panel is still open, with no card until the next SetCards
            QVERIFY(panel.activeInHierarchy());
        QCOMPARE(shownSlots(panel), 0);
    }

    void decodesTheAnswer_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("two") << R"({"cards":["AS","KD"]})" << true << QStringList{"AS", "KD"};
        // A missing field is no error and gives an empty list; a field of the wrong type, as in
        // the next two rows, fails the whole decoding.
        QTest::newRow("absent") << R"({"status":"success"})" << true << QStringList();
        QTest::newRow("not a list") << R"({"cards":"AS"})" << false << QStringList();
        QTest::newRow("not texts") << R"({"cards":[1,2]})" << false << QStringList();
    }

    void decodesTheAnswer()
    {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        QFETCH(QStringList, cards);
        const auto data = net::DecodeRecordText<BigCardsData>(json);
        QCOMPARE(data.ok(), ok);
        // The value is read only after a successful decoding, since a failed one has no list to
        // compare.
        if (ok)
            QCOMPARE(QStringList(data->cards.begin(), data->cards.end()), cards);
    }
};

QTEST_GUILESS_MAIN(TestBigcardPanel)
#include "tst_bigcardpanel.moc"
