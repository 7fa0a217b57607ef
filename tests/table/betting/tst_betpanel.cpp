// The action bar: opening for a turn with the server's buttons and range,
// the slider's snapping, plus and minus, the quick amounts, every action's
// request and its answer, extra time, and the reset whenever it hides.

#include <QTest>

#include "BetFixture.h"
#include "shell/format/MyExtension.h"

namespace {
QString chips(double amount)
{
    return MyExtension::ConvertToCommaSeparatedValue(amount);
}
} // namespace

class TestBetPanel : public QObject {
    Q_OBJECT

private slots:
    void startsHiddenWithEveryControlReset()
    {
        BetFixture f;
        QVERIFY(!f.bet->activeSelf());
        for (ui::Button *b : {f.bet->btnCall(), f.bet->btnCheck(), f.bet->btnRaise(), f.bet->btnBet(),
                              f.bet->AllInButton()})
            QVERIFY2(!b->activeSelf(), qPrintable(b->name()));
        QCOMPARE(f.bet->sliderRaise()->minValue(), 0.0f);
        QCOMPARE(f.bet->sliderRaise()->maxValue(), 1.0f);
        QCOMPARE(f.bet->txtRaiseSlider()->text(), QString());
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
    }

    void openingShowsTheServersButtons_data()
    {
        QTest::addColumn<double>("callAmount");
        QTest::addColumn<bool>("call");
        QTest::addColumn<bool>("bet");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("raise");
        QTest::addColumn<bool>("allIn");
        QTest::addColumn<bool>("options");
        QTest::newRow("call, raise, all-in") << 20.0 << true << false << false << true << true << true;
        QTest::newRow("check or bet") << 0.0 << false << true << true << false << true << true;
        QTest::newRow("neither check nor call, whatever the amount") << 35.0 << false << false << false << false
                                                                     << true << false;
        QTest::newRow("check and call both false at 0") << 0.0 << false << false << false << false << false << false;
        QTest::newRow("call only") << 500.0 << true << false << false << false << false << false;
    }

    void openingShowsTheServersButtons()
    {
        QFETCH(double, callAmount);
        QFETCH(bool, call);
        QFETCH(bool, bet);
        QFETCH(bool, check);
        QFETCH(bool, raise);
        QFETCH(bool, allIn);
        QFETCH(bool, options);
        BetFixture f;
        f.preBet->SetActive(true);
        f.bet->OpenBetPanelTurn(callAmount, 15, 40, 500, 470, call, bet, check, raise, allIn);
        QVERIFY(f.bet->activeInHierarchy());
        QVERIFY(f.bet->btnFold()->activeInHierarchy());
        QCOMPARE(f.bet->btnCall()->activeSelf(), call);
        QCOMPARE(f.bet->btnBet()->activeSelf(), bet);
        QCOMPARE(f.bet->btnCheck()->activeSelf(), check);
        QCOMPARE(f.bet->btnRaise()->activeSelf(), raise);
        QCOMPARE(f.bet->AllInButton()->activeSelf(), allIn);
        QCOMPARE(f.bet->panelBetOptions()->activeSelf(), options);
        QCOMPARE(f.bet->CallAmount(), callAmount);
        QCOMPARE(f.bet->txtCallAmount()->text(), chips(callAmount));
        QCOMPARE(f.bet->AllinAmount(), 470.0);
        QVERIFY(!f.preBet->activeSelf());
    }

    void openingSoundsOnceAndVibratesTwice()
    {
        BetFixture f;
        f.audio.played.clear();
        f.openRaiseTurn();
        QCOMPARE(f.audio.played, QStringList{"Attention"});
        QCOMPARE(f.vibrator.count, 2); // at the opening and when shown
    }

    void shownBarStartsAtTheLowerBound()
    {
        BetFixture f;
        f.bet->OpenBetPanelTurn(20, 15, 40, 500, 470, true, true, false, true, true);
        QCOMPARE(f.bet->sliderRaise()->minValue(), 40.0f);
        QCOMPARE(f.bet->sliderRaise()->maxValue(), 500.0f);
        QCOMPARE(f.bet->sliderRaise()->value(), 40.0f);
        QCOMPARE(f.bet->txtRaiseSlider()->text(), QStringLiteral("40.00"));
        // The raise total adds the 30 already in front of the seat.
        QCOMPARE(f.bet->txtRaiseValue()->text(), QStringLiteral("70.00"));
        // The bet label follows the slider, not the server's betAmount.
        QCOMPARE(f.bet->txtBetValue()->text(), QStringLiteral("40.00"));
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
        QVERIFY(f.bet->raiseSliderPlusButton()->interactable());
    }

    void sliderSnapsToTheSmallBlindInsideItsBounds_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("dragged");
        QTest::addColumn<float>("value");
        QTest::newRow("47 up to 50") << 40.0 << 500.0 << 47.0 << 50.0f;
        QTest::newRow("45 halfway to the even 40") << 40.0 << 500.0 << 45.0 << 40.0f;
        QTest::newRow("55 halfway to the even 60") << 40.0 << 500.0 << 55.0 << 60.0f;
        QTest::newRow("beyond the top held there") << 40.0 << 500.0 << 900.0 << 500.0f;
        QTest::newRow("a lower bound off the grid kept") << 43.0 << 497.0 << 43.0 << 43.0f;
        QTest::newRow("an upper bound off the grid kept") << 43.0 << 497.0 << 497.0 << 497.0f;
        QTest::newRow("inside an odd range") << 43.0 << 497.0 << 88.0 << 90.0f;
    }

    void sliderSnapsToTheSmallBlindInsideItsBounds()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(double, dragged);
        QFETCH(float, value);
        BetFixture f;
        f.openRaiseTurn(low, high);
        f.bet->sliderRaise()->userSetValue(dragged);
        QCOMPARE(f.bet->sliderRaise()->value(), value);
        QCOMPARE(f.bet->txtRaiseSlider()->text(), chips(value));
        QCOMPARE(f.bet->txtBetValue()->text(), chips(value));
        QCOMPARE(f.bet->txtRaiseValue()->text(), chips(value + 30.0));
        QCOMPARE(f.bet->raiseSliderMinusButton()->interactable(), value != float(low));
        QCOMPARE(f.bet->raiseSliderPlusButton()->interactable(), value != float(high));
    }

    void plusAndMinusStepOneSmallBlindWithinTheBounds()
    {
        BetFixture f;
        f.openRaiseTurn(40, 65);
        f.bet->raiseSliderPlusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 50.0f);
        QVERIFY(f.bet->raiseSliderMinusButton()->interactable());
        f.bet->raiseSliderPlusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 60.0f);
        f.bet->raiseSliderPlusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 65.0f); // held at the top, not snapped
        QVERIFY(!f.bet->raiseSliderPlusButton()->interactable());
        f.bet->raiseSliderMinusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 60.0f); // 55 snaps to the even 60
        f.bet->raiseSliderMinusButton()->click();
        f.bet->raiseSliderMinusButton()->click();
        f.bet->raiseSliderMinusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 40.0f);
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
        QVERIFY(f.bet->raiseSliderPlusButton()->interactable());
    }

    void aSingleAmountRangeDisablesBothSteps()
    {
        BetFixture f;
        f.openRaiseTurn(120, 120);
        QCOMPARE(f.bet->sliderRaise()->value(), 120.0f);
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
        QVERIFY(!f.bet->raiseSliderPlusButton()->interactable());
        f.bet->btnRaise()->click();
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"120","action":3,"roomId":"a","hasRaised":true})"));
    }

    void quickAmounts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("low");
        QTest::addColumn<float>("value");
        QTest::newRow("half pot 45 snaps to 40") << "btn1By2Pot" << 40.0 << 40.0f;
        QTest::newRow("two thirds of the pot") << "btn2By3Pot" << 40.0 << 60.0f;
        QTest::newRow("the pot") << "btnPotRaise" << 40.0 << 90.0f;
        QTest::newRow("twice the minimum raise") << "btnX2" << 40.0 << 80.0f;
        QTest::newRow("three times the minimum raise") << "btnX3" << 40.0 << 120.0f;
        QTest::newRow("five times the minimum raise") << "btnX5" << 40.0 << 200.0f;
        QTest::newRow("five times held at the maximum") << "btnX5" << 150.0 << 500.0f;
        QTest::newRow("all-in to the maximum raise") << "btnAllInRaise" << 40.0 << 500.0f;
        QTest::newRow("a pot below the range held at its bottom") << "btn1By2Pot" << 150.0 << 150.0f;
    }

    void quickAmounts()
    {
        QFETCH(QString, button);
        QFETCH(double, low);
        QFETCH(float, value);
        BetFixture f;
        f.host.mainPot = 90;
        f.openRaiseTurn(low, 500);
        QCOMPARE(f.bet->minSliderAmount(), low);
        QCOMPARE(f.bet->maxAmount(), 500.0);
        auto *b = f.bet->panelBetOptions()->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly);
        QVERIFY2(b, qPrintable(button));
        b->click();
        QCOMPARE(f.bet->sliderRaise()->value(), value);
        QCOMPARE(f.bet->txtRaiseSlider()->text(), chips(value));
        QCOMPARE(f.bet->txtRaiseValue()->text(), chips(value + 30.0));
    }

    void everyActionSendsItsRequestAndHides_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("payload");
        QTest::newRow("fold") << "btnFold"
                              << R"({"playerId":"p1","betAmount":"0","action":6,"roomId":"a","hasRaised":false})";
        QTest::newRow("check") << "btnCheck"
                               << R"({"playerId":"p1","betAmount":"0","action":2,"roomId":"a","hasRaised":false})";
        QTest::newRow("call") << "btnCall"
                              << R"({"playerId":"p1","betAmount":"20.5","action":4,"roomId":"a","hasRaised":false})";
        QTest::newRow("bet") << "btnBet"
                             << R"({"playerId":"p1","betAmount":"60","action":3,"roomId":"a","hasRaised":true})";
        QTest::newRow("raise") << "btnRaise"
                               << R"({"playerId":"p1","betAmount":"60","action":3,"roomId":"a","hasRaised":true})";
        QTest::newRow("all-in") << "AllInButton"
                                << R"({"playerId":"p1","betAmount":"470","action":8,"roomId":"a","hasRaised":false})";
    }

    void everyActionSendsItsRequestAndHides()
    {
        QFETCH(QString, button);
        QFETCH(QString, payload);
        BetFixture f;
        f.bet->OpenBetPanelTurn(20.5, 15, 40, 500, 470, true, true, true, true, true);
        f.bet->sliderRaise()->userSetValue(57);
        f.own->TurnPlayer()->SetActive(true);
        f.preBet->SetActive(true);
        auto *b = f.bet->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly);
        QVERIFY2(b, qPrintable(button));
        b->click();
        QCOMPARE(f.server().emitCount(), std::size_t(1));
        QCOMPARE(f.last()->nsp, std::string(BetFixture::GameNamespace));
        QCOMPARE(f.last()->event, std::string("PlayerAction"));
        QCOMPARE(QString::fromStdString(f.last()->json), payload);
        QVERIFY(!f.bet->activeSelf());
        QVERIFY(!f.preBet->activeSelf());
        QVERIFY(!f.own->TurnPlayer()->activeSelf());
        // Hidden, the bar is reset.
        QVERIFY(!b->activeSelf() || b == f.bet->btnFold());
        QCOMPARE(f.bet->sliderRaise()->maxValue(), 1.0f);
        QCOMPARE(f.bet->txtRaiseValue()->text(), QString());
    }

    void aBetAboveTheStackSendsTheStack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("bet") << "btnBet";
        QTest::newRow("raise") << "btnRaise";
    }

    void aBetAboveTheStackSendsTheStack()
    {
        QFETCH(QString, button);
        BetFixture f;
        f.own->setBuyInAmount(123.5);
        f.bet->OpenBetPanelTurn(0, 15, 40, 500, 123.5, false, true, true, true, true);
        f.bet->sliderRaise()->userSetValue(500);
        f.bet->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(f.last()->json,
                 std::string(R"({"playerId":"p1","betAmount":"123.5","action":3,"roomId":"a","hasRaised":true})"));
    }

    void theAnswerClearsTheTurnFlag_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("success") << R"([{"status":"success","message":"ok"}])";
        QTest::newRow("refused, not reported") << R"([{"status":"fail","message":"Not your turn"}])";
        QTest::newRow("unreadable") << R"(["garbage"])";
    }

    void theAnswerClearsTheTurnFlag()
    {
        QFETCH(QString, answer);
        BetFixture f;
        f.host.showBetPanel = true;
        f.openRaiseTurn();
        f.bet->btnCall()->click();
        QVERIFY(f.host.showBetPanel);
        QVERIFY(f.server().answerLast(net::Json::parse(answer.toStdString())));
        QVERIFY(!f.host.showBetPanel);
        QVERIFY(!f.messageShown());
    }

    void anAnswerAfterThePanelWentIsIgnored()
    {
        BetFixture f;
        f.openRaiseTurn();
        f.bet->btnFold()->click();
        f.table.reset();
        f.host.showBetPanel = true;
        QVERIFY(f.answerLast({{"status", "success"}}));
        QVERIFY(f.host.showBetPanel);
    }

    void extraTimeIsAskedOnceAHand()
    {
        BetFixture f;
        f.openRaiseTurn();
        QVERIFY(f.bet->btnMoreTime()->activeInHierarchy());
        f.bet->btnMoreTime()->click();
        QCOMPARE(f.last()->event, std::string("ExtraTimer"));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","roomId":"a"})"));
        QVERIFY(f.bet->btnMoreTime()->activeSelf()); // until the answer
        QVERIFY(f.answerLast({{"status", "success"}, {"message", "Extra time added."}}));
        QVERIFY(!f.bet->btnMoreTime()->activeSelf());

        // A later turn of the same hand: still used.
        f.bet->HideBetPanel();
        f.openRaiseTurn();
        QVERIFY(!f.bet->btnMoreTime()->activeSelf());
        // The next hand offers it again.
        f.bet->HideBetPanel();
        f.host.gameId = QStringLiteral("g2");
        f.openRaiseTurn();
        QVERIFY(f.bet->btnMoreTime()->activeSelf());
    }

    void aRefusedExtraTimeComesBackNextTurn()
    {
        BetFixture f;
        f.openRaiseTurn();
        f.bet->btnMoreTime()->click();
        QVERIFY(f.answerLast({{"status", "fail"}, {"message", "It is not your turn."}}));
        QVERIFY(!f.bet->btnMoreTime()->activeSelf());
        f.bet->HideBetPanel();
        f.openRaiseTurn();
        QVERIFY(f.bet->btnMoreTime()->activeSelf());
    }

    void enableExtraTimeButtonShowsItLater()
    {
        BetFixture f;
        f.openRaiseTurn();
        f.bet->btnMoreTime()->click();
        QVERIFY(f.answerLast({{"status", "success"}}));
        f.bet->EnableExtraTimeButton(0);
        f.clock.advance(5);
        QVERIFY(!f.bet->btnMoreTime()->activeSelf());
        f.bet->EnableExtraTimeButton(2);
        f.clock.advance(1.9);
        QVERIFY(!f.bet->btnMoreTime()->activeSelf());
        f.clock.advance(0.2);
        QVERIFY(f.bet->btnMoreTime()->activeSelf());
    }

    void labelsAreEmptyForExactlyZero()
    {
        BetFixture f;
        f.bet->RaiseButtonValue(0);
        f.bet->BetButtonValue(0);
        QCOMPARE(f.bet->txtRaiseValue()->text(), QString());
        QCOMPARE(f.bet->txtBetValue()->text(), QString());
        f.bet->RaiseButtonValue(1234.5);
        f.bet->BetButtonValue(0.5);
        QCOMPARE(f.bet->txtRaiseValue()->text(), QStringLiteral("1,234.50"));
        QCOMPARE(f.bet->txtBetValue()->text(), QStringLiteral("0.50"));
    }

    void withoutAnOwnSeatNothingIsLowered()
    {
        BetFixture f;
        f.host.ownSeat = nullptr;
        f.openRaiseTurn();
        QCOMPARE(f.bet->txtRaiseValue()->text(), QStringLiteral("40.00"));
        f.bet->sliderRaise()->userSetValue(500);
        f.bet->btnRaise()->click();
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"500","action":3,"roomId":"a","hasRaised":true})"));
    }
};

QTEST_GUILESS_MAIN(TestBetPanel)
#include "tst_betpanel.moc"
