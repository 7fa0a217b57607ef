/*
 * Drives the buy-in panel through its public controls and checks what the player would see, what
 * leaves on the socket and what the answer changes. The cases build their own PanelsFixture, open
 * the panel as a buy-in or a re-buy, move the slider or click a button, then read the labels, the
 * recorded requests and the host's calls. Confirmation runs in a fixed order: the request is
 * recorded when the panel hides, and the balance, sit-out boxes and messages are checked after
 * answerLast delivers a reply. The opening must come before slider moves, because it sets the
 * bounds that clamp and snap them.
 */
#include <QRegularExpression>
#include <QTest>

#include "PanelsFixture.h"
#include "support/GoldenFile.h"
#include "shell/format/MyExtension.h"
#include "table/records/TableStateRecords.h"
#include "ui/NodeDump.h"

// Golden dumps of this folder (HOLDEM_UPDATE_GOLDEN=1 rewrites them).
#define HOLDEM_COMPARE_GOLDEN_IN(actual, name)                                                          \
    do {                                                                                                \
        const auto golden = holdem::test::compareGolden((actual), QStringLiteral(name),                \
                                                        QStringLiteral(HOLDEM_PANELS_GOLDEN_DIR));      \
        if (golden.rewritten)                                                                           \
            qInfo("%s", qPrintable(golden.message));                                                    \
        if (!golden.ok)                                                                                 \
            QFAIL(qPrintable(golden.message));                                                          \
    } while (false)

// The buy-in panel: the two openings with their checks, the texts, the
// slider snapping to the small blind strictly inside the bounds, plus and
// minus, confirmation of a buy-in ("JoinRoom") and of a re-buy
// ("PlayerAddChips") with their answers, closing, and the reset on hiding.
class TestBuyinPanel : public QObject {
    Q_OBJECT

private:
    // The table of these cases: minimum 150, maximum 1,000, small blind 100.
    static void openStandard(PanelsFixture &f, int seat = 3)
    {
        // The default seat 3 reaches the request as "seatIndex", so a case that checks the JSON
        // depends on it or passes its own seat.
        f.buyin->OpenBuyinPanel(150, 1000, QStringLiteral("No_Limit"), seat);
    }

    // Describes the panel's resting state, shared by the cases for start, refusal, confirmation,
    // closing and hiding. A failed QCOMPARE returns from this helper alone; the calling slot is
    // marked as failed but runs on.
    static void verifyReset(PanelsFixture &f)
    {
        // The resting range is 0 to 1 with the value at 0, so bounds from an earlier opening would
        // show up here.
        QCOMPARE(f.buyin->buyinSlider()->minValue(), 0.0f);
        QCOMPARE(f.buyin->buyinSlider()->maxValue(), 1.0f);
        QCOMPARE(f.buyin->buyinSlider()->value(), 0.0f);
        // The captions keep their trailing space while the amounts are blank; the comparison is
        // exact, so trimming them in the panel fails here.
        QCOMPARE(f.buyin->txtTotalChips()->text(), QStringLiteral("Total chips  : "));
        QCOMPARE(f.buyin->txtMinBuyin()->text(), QStringLiteral("MIN\n "));
        QCOMPARE(f.buyin->txtMaxBuyin()->text(), QStringLiteral("MAX\n "));
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), QString());
    }

private slots:
    void startsHiddenAndReset()
    {
        PanelsFixture f;
        QVERIFY(!f.buyin->activeSelf());
        verifyReset(f);
        QVERIFY(!f.buyin->isRebuyIn());
    }

    void buyinOpeningFillsThePanel()
    {
        PanelsFixture f;
        // ignoreMessage has to be registered before the call that logs. It also acts as a check:
        // the case fails if either line is not written during it.
        QTest::ignoreMessage(QtDebugMsg, "minBuyin: 150");
        QTest::ignoreMessage(QtDebugMsg, "maxBuyin: 1000");
        openStandard(f);
        QVERIFY(f.buyin->activeInHierarchy());
        QVERIFY(!f.buyin->isRebuyIn());
        QCOMPARE(f.buyin->MinBuyinAmount(), 150.0);
        // The total comes from the fixture's login balance of 1234.5, since a buy-in opening takes
        // no balance argument.
        QCOMPARE(f.buyin->txtTotalChips()->text(), QStringLiteral("Total chips  : 1,234.50"));
        QCOMPARE(f.buyin->txtMinBuyin()->text(), QStringLiteral("MIN\n150.00"));
        QCOMPARE(f.buyin->txtMaxBuyin()->text(), QStringLiteral("MAX\n1,000.00"));
        QCOMPARE(f.buyin->buyinSlider()->minValue(), 150.0f);
        QCOMPARE(f.buyin->buyinSlider()->maxValue(), 1000.0f);
        // The slider starts on the minimum and stays there: 150 is a bound, so it is not rounded
        // to the 100 grid, where 1.5 would go to the even 2 and give 200.
        QCOMPARE(f.buyin->buyinSlider()->value(), 150.0f);
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), QStringLiteral("150.00"));
        QCOMPARE(f.buyin->selectedBuyinAmount(), 150.0);
        // Opening the panel is purely local; a request leaves only after confirmation.
        QCOMPARE(f.emits(), std::size_t(0));
        // The text dump covers the rest of the node tree that the single comparisons above leave
        // out.
        HOLDEM_COMPARE_GOLDEN_IN(ui::DumpNodeText(f.buyin), "buyin_opened.json");
    }

    void rebuyOpeningFillsThePanel()
    {
        PanelsFixture f;
        // The earlier buy-in opening gives the panel a minimum of 150, which shows below that a
        // re-buy leaves MinBuyinAmount alone while its labels and slider take the new bounds.
        openStandard(f, 4);
        f.buyin->OnCloseButtonTap();
        f.buyin->OpenReBuyinPanel(0, 800.5, 42.5);
        QVERIFY(f.buyin->activeInHierarchy());
        QVERIFY(f.buyin->isRebuyIn());
        QCOMPARE(f.buyin->MinBuyinAmount(), 150.0); // left from the buy-in opening
        // A re-buy shows the balance passed as the third argument, 42.5, and not the login balance
        // of 1234.5.
        QCOMPARE(f.buyin->txtTotalChips()->text(), QStringLiteral("Total chips  : 42.50"));
        QCOMPARE(f.buyin->txtMinBuyin()->text(), QStringLiteral("MIN\n0.00"));
        QCOMPARE(f.buyin->txtMaxBuyin()->text(), QStringLiteral("MAX\n800.50"));
        QCOMPARE(f.buyin->buyinSlider()->value(), 0.0f);
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), QStringLiteral("0.00"));
        HOLDEM_COMPARE_GOLDEN_IN(ui::DumpNodeText(f.buyin), "rebuy_opened.json");
    }

    // Both kinds of opening refuse a maximum below the minimum or not above zero, and both accept
    // equal bounds or wider ones. They differ at a minimum of 0: a buy-in refuses it, a re-buy
    // takes it. The refusal texts differ too, so a row also tells which check answered.
    void openingChecks_data()
    {
        QTest::addColumn<bool>("rebuy");
        QTest::addColumn<double>("minBuyin");
        QTest::addColumn<double>("maxBuyin");
        // Column names and types must match the QFETCH lines of the test; a string literal
        // streamed into a row is stored as a QString.
        QTest::addColumn<QString>("refusal"); // empty: accepted
        QTest::newRow("buy-in ordinary") << false << 150.0 << 1000.0 << QString();
        // Equal bounds are the edge of the valid range: the maximum may match the minimum but not
        // fall below it.
        QTest::newRow("buy-in min = max") << false << 500.0 << 500.0 << QString();
        QTest::newRow("buy-in min 0") << false << 0.0 << 1000.0 << "Something went wrong";
        QTest::newRow("buy-in min negative") << false << -10.0 << 1000.0 << "Something went wrong";
        QTest::newRow("buy-in max < min") << false << 200.0 << 100.0 << "Something went wrong";
        QTest::newRow("buy-in max 0") << false << 0.0 << 0.0 << "Something went wrong";
        QTest::newRow("buy-in max negative") << false << 100.0 << -1.0 << "Something went wrong";
        // Comparisons with NaN are false, so a check written as "refuse if min <= 0" would let it
        // through. The row pins that such a minimum is refused.
        QTest::newRow("buy-in not a number") << false << qQNaN() << 1000.0 << "Something went wrong";
        QTest::newRow("re-buy ordinary") << true << 150.0 << 1000.0 << QString();
        QTest::newRow("re-buy min 0") << true << 0.0 << 1000.0 << QString();
        QTest::newRow("re-buy min negative") << true << -1.0 << 1000.0 << "Can't add more chips";
        QTest::newRow("re-buy max < min") << true << 200.0 << 100.0 << "Can't add more chips";
        // With both bounds at 0 the minimum is acceptable for a re-buy, so this refusal can come
        // only from the maximum having to be above zero.
        QTest::newRow("re-buy max 0") << true << 0.0 << 0.0 << "Can't add more chips";
        QTest::newRow("re-buy max negative") << true << 0.0 << -5.0 << "Can't add more chips";
    }

    void openingChecks()
    {
        QFETCH(bool, rebuy);
        QFETCH(double, minBuyin);
        QFETCH(double, maxBuyin);
        QFETCH(QString, refusal);
        PanelsFixture f;
        if (rebuy)
            f.buyin->OpenReBuyinPanel(minBuyin, maxBuyin, 500);
        else
            f.buyin->OpenBuyinPanel(minBuyin, maxBuyin, QString(), 2);
        // Checked before the branch because neither an accepted nor a refused opening may send
        // anything.
        QCOMPARE(f.emits(), std::size_t(0));
        if (refusal.isEmpty()) {
            QVERIFY(f.buyin->activeInHierarchy());
            QVERIFY(!f.messageShown());
            QCOMPARE(f.buyin->isRebuyIn(), rebuy);
            return;
        }
        // A refused opening must leave no trace: the panel stays inactive and keeps its resting
        // texts and range, with the reason in the message panel.
        QVERIFY(!f.buyin->activeSelf());
        QVERIFY(f.messageShown());
        QCOMPARE(f.message(), refusal);
        verifyReset(f);
    }

    // A dragged value is first held within 150 to 1,000. If it then lies strictly between the
    // bounds it is rounded to a multiple of the small blind, with halves going to the even
    // multiple: 160 / 100 = 1.6 gives 200, 250 / 100 = 2.5 gives 200, and 350 / 100 = 3.5 gives
    // 400.
    void sliderSnapsInsideTheBounds_data()
    {
        QTest::addColumn<double>("dragTo");
        // The slider holds floats, so the expected values carry the f suffix; a double streamed
        // here would not match the column type.
        QTest::addColumn<float>("expected");
        QTest::addColumn<QString>("shown");
        QTest::newRow("160 to 200") << 160.0 << 200.0f << "200.00";
        QTest::newRow("250 halfway to even 200") << 250.0 << 200.0f << "200.00";
        QTest::newRow("350 halfway to even 400") << 350.0 << 400.0f << "400.00";
        QTest::newRow("151 to 200") << 151.0 << 200.0f << "200.00";
        QTest::newRow("949 to 900") << 949.0 << 900.0f << "900.00";
        // 951 / 100 = 9.51 rounds to 10, so the snapped amount lands exactly on the maximum, while
        // 949 rounds down to 900.
        QTest::newRow("951 to the bound") << 951.0 << 1000.0f << "1,000.00";
        QTest::newRow("the maximum stays") << 1000.0 << 1000.0f << "1,000.00";
        QTest::newRow("past the maximum") << 5000.0 << 1000.0f << "1,000.00";
        // 10 is raised to the minimum of 150, which then escapes rounding because it is a bound.
        QTest::newRow("below the minimum") << 10.0 << 150.0f << "150.00";
    }

    void sliderSnapsInsideTheBounds()
    {
        QFETCH(double, dragTo);
        QFETCH(float, expected);
        QFETCH(QString, shown);
        PanelsFixture f;
        openStandard(f);
        // The panel opens at 150, so a drag that ends at 150 would otherwise pass without the
        // slider having moved at all.
        f.buyin->buyinSlider()->userSetValue(500); // away from the start first
        f.buyin->buyinSlider()->userSetValue(dragTo);
        QCOMPARE(f.buyin->buyinSlider()->value(), expected);
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), shown);
        QCOMPARE(f.buyin->selectedBuyinAmount(), double(expected));
    }

    // Neither 175 nor 1,234.5 is a multiple of 100, so rounding a bound would be visible: 175
    // would become 200, and 1,234.5 would become 1,200.
    void bothBoundsStayOffTheGrid()
    {
        PanelsFixture f;
        f.buyin->OpenBuyinPanel(175, 1234.5, QString(), 1);
        QCOMPARE(f.buyin->buyinSlider()->value(), 175.0f);
        QCOMPARE(f.buyin->selectedBuyinAmount(), 175.0);
        f.buyin->buyinSlider()->userSetValue(1234.5);
        QCOMPARE(f.buyin->selectedBuyinAmount(), 1234.5);
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), QStringLiteral("1,234.50"));
        // Half a chip below the maximum the value is strictly inside again, and 12.34 rounds to
        // 12, giving 1,200.
        f.buyin->buyinSlider()->userSetValue(1234);
        QCOMPARE(f.buyin->selectedBuyinAmount(), 1200.0);
    }

    // A click moves the slider by one small blind of 100, and the result goes through the same
    // clamping and snapping as a drag. From 850 plus gives 950, and 9.5 goes to the even 10, so
    // 1,000. From 200 minus gives 100, which is held at the minimum of 150.
    void plusAndMinus_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<float>("expected");
        QTest::newRow("plus from 950 to 1,000") << 950.0 << true << 1000.0f;
        QTest::newRow("plus at the maximum") << 1000.0 << true << 1000.0f;
        QTest::newRow("plus from 400") << 400.0 << true << 500.0f;
        QTest::newRow("plus from 850 halfway to even 1,000") << 850.0 << true << 1000.0f;
        // Because of the snap the first step from an off-grid minimum is shorter than a small
        // blind: 150 + 100 = 250, then 2.5 goes to the even 2.
        QTest::newRow("plus from 150 snaps 250 to 200") << 150.0 << true << 200.0f;
        QTest::newRow("minus from 150 stays") << 150.0 << false << 150.0f;
        QTest::newRow("minus from 200 to the minimum") << 200.0 << false << 150.0f;
        QTest::newRow("minus from 1,000") << 1000.0 << false << 900.0f;
    }

    void plusAndMinus()
    {
        QFETCH(double, start);
        QFETCH(bool, plus);
        QFETCH(float, expected);
        PanelsFixture f;
        openStandard(f);
        // Placed from code: a drag would snap 950 itself (halfway, to the even 1,000).
        f.buyin->buyinSlider()->setValue(float(start));
        (plus ? f.buyin->btnPlusBuyin() : f.buyin->btnMinusBuyin())->click();
        // The slider, the amount to be sent and the label are three views of one value and have to
        // agree after the click.
        QCOMPARE(f.buyin->buyinSlider()->value(), expected);
        QCOMPARE(f.buyin->selectedBuyinAmount(), double(expected));
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(),
                 MyExtension::ConvertToCommaSeparatedValue(double(expected)));
    }

    // With no room between the bounds, the drag to 700 and both button steps are held at 500, and
    // the panel can still be confirmed.
    void minimumEqualToMaximum()
    {
        PanelsFixture f;
        f.buyin->OpenBuyinPanel(500, 500, QString(), 6);
        f.buyin->buyinSlider()->userSetValue(700);
        f.buyin->btnPlusBuyin()->click();
        f.buyin->btnMinusBuyin()->click();
        QCOMPARE(f.buyin->buyinSlider()->value(), 500.0f);
        f.buyin->btnSelectBuyin()->click();
        // A buy-in sends its chips as a JSON string without decimals or separators. The whole text
        // is compared, so key order counts as well.
        QCOMPARE(f.last()->json, std::string(R"({"roomId":"a","playerId":"p1","chips":"500","seatIndex":6})"));
    }

    // The status decides whether the player joined, and the message is shown only on refusal:
    // "Joined" in the first row stays unseen. An unreadable answer counts as not joined and brings
    // a fixed text of its own.
    void buyinConfirmation_data()
    {
        QTest::addColumn<bool>("autoBuyin");
        QTest::addColumn<QString>("status"); // empty: an answer that cannot be read
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("joined");
        QTest::addColumn<QString>("shown"); // the message panel's text, empty: none
        QTest::newRow("accepted") << false << "success" << "Joined" << true << QString();
        QTest::newRow("accepted with auto buy-in") << true << "success" << "" << true << QString();
        QTest::newRow("refused") << false << "failed" << "Seat already taken" << false << "Seat already taken";
        QTest::newRow("refused with auto buy-in") << true << "failed" << "No" << false << "No";
        QTest::newRow("unreadable") << false << QString() << QString() << false << "Something went wrong.";
    }

    void buyinConfirmation()
    {
        QFETCH(bool, autoBuyin);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(bool, joined);
        QFETCH(QString, shown);
        PanelsFixture f;
        DefaultButtons sitOut;
        // Both boxes start on so that the answer has something to change: joining switches them
        // off, while a refusal or an unreadable answer leaves them on.
        sitOut.sitOutNextHand = sitOut.sitOutNextBigBlind = true;
        f.preBet->SetPrebetOptions(sitOut);
        f.buyin->toggleBuyin()->setIsOn(autoBuyin);
        openStandard(f, 3);
        // 390 / 100 = 3.9 snaps to 400, the amount expected in the request and in the balance
        // below.
        f.buyin->buyinSlider()->userSetValue(390);
        f.buyin->btnSelectBuyin()->click();

        // Hidden and reset at once; the request waits under the loader.
        QVERIFY(!f.buyin->activeSelf());
        verifyReset(f);
        QVERIFY(f.loaderShown());
        // The amount outlives the reset of the slider, which is already back at 0 here.
        QCOMPARE(f.buyin->LastBuyinAmount(), 400.0);
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->nsp, std::string(PanelsFixture::GameNamespace));
        QCOMPARE(f.last()->event, std::string("JoinRoom"));
        // The auto-buy-in choice does not travel with the request.
        QCOMPARE(f.last()->json, std::string(R"({"roomId":"a","playerId":"p1","chips":"400","seatIndex":3})"));
        // The host is told about joining after the answer, not when the request is sent.
        QVERIFY(f.host.hasJoinCalls.empty());

        // A bare number is valid JSON but not an object with a status, so it takes the path for
        // answers that cannot be read.
        const net::Json answer = status.isEmpty()
                                     ? net::Json(42)
                                     : net::Json{{"status", status.toStdString()},
                                                 {"result", ""},
                                                 {"message", message.toStdString()}};
        // The raw answer is logged in all rows, the unreadable one included; that row also expects
        // a warning. Both expectations have to be in place before answerLast triggers the handler.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("OnJoinRoomDone  : ") +
                                                    QString::fromStdString(answer.dump())));
        if (status.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JoinRoom answer could not be read")));
        QVERIFY(f.answerLast(answer));
        QVERIFY(!f.loaderShown());
        // Comparing the whole vector checks the count as well: exactly one call, carrying true for
        // joined and false otherwise.
        QCOMPARE(f.host.hasJoinCalls, std::vector<bool>{joined});
        // On success the 400 chips sent are taken from the local balance, 1234.5 - 400 = 834.5. In
        // the other rows the balance is untouched.
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, joined ? 834.5 : 1234.5);
        QCOMPARE(f.preBet->toggleSitOutNextHand()->isOn(), !joined);
        QCOMPARE(f.preBet->toggleSitOutNextBigBlind()->isOn(), !joined);
        QCOMPARE(f.messageShown(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(f.message(), shown);
        // Switching the sit-out boxes off from code sends nothing.
        QCOMPARE(f.emits(), std::size_t(1));
        QVERIFY(!f.buyin->activeSelf());
    }

    // The deduction must use the amount that travelled with the request. Reading the slider when
    // the answer arrives would take 150 here, the value of the second opening, instead of 1,234.5.
    void balanceFallsByTheAmountSent()
    {
        PanelsFixture f;
        f.ui->assetOfGame.SavedLoginData.chips = 10000.25;
        // Seat 0 is an ordinary seat and must appear in the request rather than be taken for "no
        // seat".
        f.buyin->OpenBuyinPanel(175, 1234.5, QString(), 0);
        f.buyin->buyinSlider()->userSetValue(1234.5);
        f.buyin->btnSelectBuyin()->click();
        QCOMPARE(f.last()->json, std::string(R"({"roomId":"a","playerId":"p1","chips":"1234.5","seatIndex":0})"));
        // The panel opened again before the answer does not change what was sent.
        f.buyin->OpenBuyinPanel(150, 1000, QString(), 1);
        QVERIFY(f.answerLast({{"status", "success"}, {"result", ""}, {"message", ""}}));
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 10000.25 - 1234.5);
    }

    // Unlike a buy-in, a re-buy shows a non-empty message whatever the status, and an empty one
    // opens no message panel even when refused.
    void rebuyConfirmation_data()
    {
        QTest::addColumn<QString>("status"); // empty: an answer that cannot be read
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted with a message") << "success" << "Chips added" << "Chips added";
        QTest::newRow("accepted silently") << "success" << "" << QString();
        QTest::newRow("refused with a message") << "failed" << "Not enough chips" << "Not enough chips";
        QTest::newRow("refused silently") << "failed" << "" << QString();
        QTest::newRow("unreadable") << QString() << QString() << "Something went wrong.";
    }

    void rebuyConfirmation()
    {
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        PanelsFixture f;
        DefaultButtons sitOut;
        sitOut.sitOutNextHand = true;
        f.preBet->SetPrebetOptions(sitOut);
        f.buyin->OpenReBuyinPanel(0, 1000, 200);
        // 260 / 100 = 2.6 snaps to 300.
        f.buyin->buyinSlider()->userSetValue(260);
        f.buyin->btnSelectBuyin()->click();
        QVERIFY(!f.buyin->activeSelf());
        QVERIFY(f.loaderShown());
        QCOMPARE(f.buyin->LastBuyinAmount(), 300.0);
        QCOMPARE(f.last()->nsp, std::string(PanelsFixture::GameNamespace));
        QCOMPARE(f.last()->event, std::string("PlayerAddChips"));
        // A re-buy sends chips as a JSON number, 300.0, where a buy-in sends a string, and it
        // carries no seat.
        QCOMPARE(f.last()->json, std::string(R"({"roomId":"a","chips":300.0,"playerId":"p1"})"));

        // A JSON string stands for the unreadable answer. The expected log line below has its
        // plain text, without the quotes that dump() would add.
        const net::Json answer = status.isEmpty()
                                     ? net::Json("not json")
                                     : net::Json{{"status", status.toStdString()},
                                                 {"result", ""},
                                                 {"message", message.toStdString()}};
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("OnPlayerAddChipsDone  : ") +
                                                    (answer.is_string() ? QStringLiteral("not json")
                                                                        : QString::fromStdString(answer.dump()))));
        if (status.isEmpty())
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("PlayerAddChips answer could not be read")));
        QVERIFY(f.answerLast(answer));
        QVERIFY(!f.loaderShown());
        QCOMPARE(f.messageShown(), !shown.isEmpty());
        if (!shown.isEmpty())
            QCOMPARE(f.message(), shown);
        // Nothing else changes on the client.
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1234.5);
        QVERIFY(f.host.hasJoinCalls.empty());
        QVERIFY(f.preBet->toggleSitOutNextHand()->isOn());
        QCOMPARE(f.emits(), std::size_t(1));
    }

    // The slider is moved to 700 first, so that the reset has a changed value to clear.
    void closeSendsNothingAndResets()
    {
        PanelsFixture f;
        openStandard(f, 5);
        f.buyin->buyinSlider()->userSetValue(700);
        f.buyin->btnClose()->click();
        QVERIFY(!f.buyin->activeSelf());
        QCOMPARE(f.emits(), std::size_t(0));
        QVERIFY(!f.loaderShown());
        verifyReset(f);
        // The kind of opening and the seat survive until the next opening.
        QVERIFY(!f.buyin->isRebuyIn());
        HOLDEM_COMPARE_GOLDEN_IN(ui::DumpNodeText(f.buyin), "buyin_closed.json");
    }

    // Only the parent table is switched off, yet the panel resets: the reset follows visibility in
    // the hierarchy, not just the panel's own flag. The kind of opening is kept through it.
    void hidingTheTableScreenResets()
    {
        PanelsFixture f;
        f.buyin->OpenReBuyinPanel(100, 900, 50);
        f.buyin->buyinSlider()->userSetValue(600);
        f.table->SetActive(false);
        verifyReset(f);
        QVERIFY(f.buyin->isRebuyIn());
        QCOMPARE(f.emits(), std::size_t(0));
        // A buy-in opening while the table screen is hidden fills the labels
        // but snaps nothing: the panel is not on screen.
        f.buyin->OpenBuyinPanel(150, 1000, QString(), 1);
        QVERIFY(f.buyin->activeSelf());
        QVERIFY(!f.buyin->activeInHierarchy());
        QCOMPARE(f.buyin->txtSliderSelectedChips()->text(), QString());
    }

    // The reply arrives after its panel has been destroyed. Delivery still succeeds, but the
    // success handling must not run, so the balance stays at 1234.5 and the host hears nothing.
    void answerAfterThePanelIsGone()
    {
        PanelsFixture f;
        openStandard(f);
        f.buyin->btnSelectBuyin()->click();
        delete f.buyin;
        // The fixture's pointer is cleared so that nothing later in the case can reach the deleted
        // node through it.
        f.buyin = nullptr;
        QVERIFY(f.answerLast({{"status", "success"}, {"result", ""}, {"message", ""}}));
        QCOMPARE(f.ui->assetOfGame.SavedLoginData.chips, 1234.5);
        QVERIFY(f.host.hasJoinCalls.empty());
    }
};

// The panel models need no window, so a core application without a GUI platform is enough. The moc
// include that follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBuyinPanel)
#include "tst_buyinpanel.moc"
