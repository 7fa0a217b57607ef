/*
 * Checks the five pre-action boxes as a two-way link between player and server. Taps are simulated
 * with userSetIsOn or userToggle and must each produce one request when the state changes, while
 * SetPrebetOptions and the resets write the same toggles and must stay silent. The cases address
 * the boxes by a small index, so that one test body can serve several boxes and their states can
 * be compared as one list. The panel starts hidden and ignores taps, so a case that simulates them
 * activates it first.
 */
#include <QTest>

#include "PanelsFixture.h"
#include "table/records/TableStateRecords.h"

// The pre-action boxes: every change the player makes is sent at once with
// the box's state, on the game namespace; boxes set from code send nothing;
// acknowledgements are only written to the log.
class TestPreBetButtonsPanel : public QObject {
    Q_OBJECT

private:
    // The order is relied on: states() walks from the first to the last value, and the expected
    // lists are written in the same order. A new box at the end also needs the loop's upper limit
    // moved.
    enum Box { Check, CallAny, Fold, SitOutNextHand, SitOutNextBigBlind };

    // Takes an int because the data tables store the box as one; the cast back to Box lets the
    // compiler warn about an enumerator without a case.
    static ui::Toggle *box(PanelsFixture &f, int which)
    {
        switch (Box(which)) {
        case Check: return f.preBet->toggleCheck();
        case CallAny: return f.preBet->toggleCallAny();
        case Fold: return f.preBet->toggleFoldToAnyBet();
        case SitOutNextHand: return f.preBet->toggleSitOutNextHand();
        case SitOutNextBigBlind: return f.preBet->toggleSitOutNextBigBlind();
        }
        // Reached only for a number outside the enum.
        return nullptr;
    }

    // Takes a snapshot of the boxes in enum order, so one comparison shows both the box that
    // changed and the ones that must not have.
    static QList<bool> states(PanelsFixture &f)
    {
        QList<bool> out;
        for (int b = Check; b <= SitOutNextBigBlind; ++b)
            out.append(box(f, b)->isOn());
        return out;
    }

private slots:
    void startsHiddenWithEveryBoxOff()
    {
        PanelsFixture f;
        QVERIFY(!f.preBet->activeSelf());
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(states(f), (QList<bool>{false, false, false, false, false}));
        // The panel has its five boxes as child nodes and nothing besides.
        QCOMPARE(f.preBet->childNodes().size(), std::size_t(5));
    }

    // The three action boxes share one event and differ in the option key. Switching off is not
    // sent as a false value but as a key of its own, such as "removeIsCheck".
    void actionBoxSendsOnThenOff_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("onOption");
        QTest::addColumn<QString>("offOption");
        // The int cast matters: the column was declared as int, and an enum value would not match
        // its type.
        QTest::newRow("check") << int(Check) << "isCheck" << "removeIsCheck";
        QTest::newRow("call any") << int(CallAny) << "isCall" << "removeIsCall";
        QTest::newRow("fold to any bet") << int(Fold) << "isFold" << "removeIsFold";
    }

    void actionBoxSendsOnThenOff()
    {
        QFETCH(int, which);
        QFETCH(QString, onOption);
        QFETCH(QString, offOption);
        PanelsFixture f;
        f.preBet->SetActive(true);
        // Builds the full request text, so key order and the absence of further fields are checked
        // along with the option.
        const auto expected = [](const QString &option) {
            return "{\"playerId\":\"p1\",\"roomId\":\"a\",\"option\":\"" + option.toStdString() + "\"}";
        };

        box(f, which)->userSetIsOn(true);
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->nsp, std::string(PanelsFixture::GameNamespace));
        QCOMPARE(f.last()->event, std::string("DefaultActionSelection"));
        QCOMPARE(f.last()->json, expected(onOption));

        box(f, which)->userSetIsOn(false);
        QCOMPARE(f.emits(), std::size_t(2));
        QCOMPARE(f.last()->json, expected(offOption));

        // The same state again is no change: nothing more is sent.
        box(f, which)->userSetIsOn(false);
        QCOMPARE(f.emits(), std::size_t(2));
    }

    // The sit-out boxes work the other way round from the action boxes: the event name tells which
    // box it is, and a JSON boolean carries its state.
    void sitOutBoxSendsActionValue_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("event");
        QTest::newRow("next hand") << int(SitOutNextHand) << "SitOutNextHand";
        QTest::newRow("next big blind") << int(SitOutNextBigBlind) << "SitOutNextBigBlind";
    }

    void sitOutBoxSendsActionValue()
    {
        QFETCH(int, which);
        QFETCH(QString, event);
        PanelsFixture f;
        f.preBet->SetActive(true);
        box(f, which)->userToggle();
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->nsp, std::string(PanelsFixture::GameNamespace));
        QCOMPARE(QString::fromStdString(f.last()->event), event);
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a","actionValue":true})"));
        // The second toggle goes back to off and must send false, not stay silent or repeat true.
        box(f, which)->userToggle();
        QCOMPARE(f.emits(), std::size_t(2));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a","actionValue":false})"));
    }

    // The log prefix belongs to the request: check and fold share one, while the two sit-out boxes
    // have their own. Both accepted and refused answers appear, since neither may change anything.
    void acknowledgementsAreOnlyLogged_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("logPrefix");
        QTest::addColumn<QString>("status");
        QTest::newRow("check accepted") << int(Check) << "DefaultActionSelection response: " << "success";
        QTest::newRow("fold refused") << int(Fold) << "DefaultActionSelection response: " << "failed";
        QTest::newRow("next hand refused") << int(SitOutNextHand) << "OnSitOutNextHandButtonTap(): " << "failed";
        QTest::newRow("next big blind accepted")
            << int(SitOutNextBigBlind) << "OnSitOutNextBigBlind(): " << "success";
    }

    void acknowledgementsAreOnlyLogged()
    {
        QFETCH(int, which);
        QFETCH(QString, logPrefix);
        QFETCH(QString, status);
        PanelsFixture f;
        f.preBet->SetActive(true);
        box(f, which)->userSetIsOn(true);
        // Taken after the tap, so the tapped box is on in this snapshot. It must still be on after
        // "failed": a refusal does not undo the player's choice.
        const QList<bool> before = states(f);
        const net::Json answer = {{"status", status.toStdString()}, {"result", ""}, {"message", "not now"}};
        // The expected line is the prefix followed by the answer as dumped, and the case fails if
        // it is not logged. The message "not now" must reach the log but not the message panel.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(logPrefix + QString::fromStdString(answer.dump())));
        QVERIFY(f.answerLast(answer));
        QCOMPARE(states(f), before);
        QVERIFY(!f.messageShown());
        QVERIFY(!f.loaderShown());
        QCOMPARE(f.emits(), std::size_t(1));
    }

    void roomIdIsReadAtSendTime()
    {
        PanelsFixture f;
        f.preBet->SetActive(true);
        // Changed after the panel was created and shown, so a room id stored at either moment
        // would still send "a".
        f.host.room.roomId = QStringLiteral("b");
        f.preBet->toggleCheck()->userSetIsOn(true);
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"b","option":"isCheck"})"));
    }

    // Called directly while the panel is still hidden: the key goes out unchanged, and no toggle
    // takes part.
    void defaultActionEventCallSendsTheKey()
    {
        PanelsFixture f;
        f.preBet->DefaultActionEventCall(QStringLiteral("isFold"));
        QCOMPARE(f.last()->event, std::string("DefaultActionSelection"));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a","option":"isFold"})"));
    }

    // Covers both ways of being hidden: first the whole panel is inactive, then the panel is shown
    // but the single box is switched off. A refused tap must neither send nor change the box's
    // state, or the box would show a choice the server never received.
    void hiddenBoxesTakeNoTaps()
    {
        PanelsFixture f;
        f.preBet->toggleCheck()->userSetIsOn(true);
        f.preBet->SetActive(true);
        f.preBet->toggleSitOutNextHand()->SetActive(false);
        f.preBet->toggleSitOutNextHand()->userSetIsOn(true);
        QCOMPARE(f.emits(), std::size_t(0));
        QCOMPARE(states(f), (QList<bool>{false, false, false, false, false}));
    }

    // Each row turns on one field of the record and expects one box, so two fields wired to the
    // same box or swapped would be caught.
    void setPrebetOptionsSetsEachBox_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<bool>>("expected"); // check, call any, fold, next hand, next big blind
        QTest::newRow("isCheck") << "isCheck" << QList<bool>{true, false, false, false, false};
        QTest::newRow("isCall") << "isCall" << QList<bool>{false, true, false, false, false};
        QTest::newRow("isFold") << "isFold" << QList<bool>{false, false, true, false, false};
        QTest::newRow("sitOutNextHand") << "sitOutNextHand" << QList<bool>{false, false, false, true, false};
        QTest::newRow("sitOutNextBigBlind") << "sitOutNextBigBlind" << QList<bool>{false, false, false, false, true};
    }

    void setPrebetOptionsSetsEachBox()
    {
        QFETCH(QString, field);
        QFETCH(QList<bool>, expected);
        PanelsFixture f;
        f.preBet->SetActive(true);
        // As the table subscription answer carries it.
        const auto record = net::DecodeRecord<DefaultButtons>(net::Json{{field.toStdString(), true}});
        QVERIFY(record);
        f.preBet->SetPrebetOptions(record.value());
        QCOMPARE(states(f), expected);
        // From the server: nothing goes back to it.
        QCOMPARE(f.emits(), std::size_t(0));
        // Restoring the all-off record clears the box again, silently.
        f.preBet->SetPrebetOptions(DefaultButtons{});
        QCOMPARE(states(f), (QList<bool>{false, false, false, false, false}));
        QCOMPARE(f.emits(), std::size_t(0));
    }

    // The two resets differ in reach: ResetToggles clears check, call any and fold but keeps both
    // sit-out choices, and ResetAllToggles clears all five.
    void resetsSendNothing()
    {
        PanelsFixture f;
        f.preBet->SetActive(true);
        DefaultButtons all;
        all.isCheck = all.isCall = all.isFold = all.sitOutNextHand = all.sitOutNextBigBlind = true;
        // All boxes are on at once here, so the panel does not treat them as exclusive when they
        // are set from code.
        f.preBet->SetPrebetOptions(all);
        QCOMPARE(states(f), (QList<bool>{true, true, true, true, true}));

        f.preBet->ResetToggles();
        QCOMPARE(states(f), (QList<bool>{false, false, false, true, true}));
        f.preBet->ResetAllToggles();
        QCOMPARE(states(f), (QList<bool>{false, false, false, false, false}));
        QCOMPARE(f.emits(), std::size_t(0));

        // A box the program switched off sends its own state on the next tap.
        f.preBet->SetPrebetOptions(all);
        // Call any was switched on by the program, without a request. The player's tap still
        // counts as a change from on to off and sends the removal key; the count of 1 shows that
        // the earlier changes sent nothing.
        f.preBet->toggleCallAny()->userSetIsOn(false);
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a","option":"removeIsCall"})"));
    }
};

QTEST_GUILESS_MAIN(TestPreBetButtonsPanel)
#include "tst_prebetbuttonspanel.moc"
