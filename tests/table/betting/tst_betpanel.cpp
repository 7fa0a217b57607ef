// The action bar: opening for a turn with the server's buttons and range,
// the slider's snapping, plus and minus, the quick amounts, every action's
// request and its answer, extra time, and the reset whenever it hides.

#include <QSignalSpy>
#include <QTest>

#include "BetFixture.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/PreferenceStore.h"

namespace {
// Expected label text comes from the same formatter the shell uses, so rows built with this helper
// check which amount is shown. The format itself is pinned by the tests that compare with literals
// such as "1,234.50".
QString chips(double amount)
{
    return MyExtension::ConvertToCommaSeparatedValue(amount);
}
} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, and QFETCH reads the
// columns by name, so names and types must match in both. Each test builds its own BetFixture, so
// the last turn, used extra time and the clock don't carry over. Two kinds of amount recur: the
// slider and the requests hold the chips this action adds, while the raise label and the amount
// box add what already lies in front of the seat, 30 unless a test changes it.
class TestBetPanel : public QObject {
    Q_OBJECT

private slots:
    // Before the first turn the slider has the placeholder range 0 to 1 and the labels are empty.
    // Hiding the bar after an action must bring back the same state, which
    // everyActionSendsItsRequestAndHides checks.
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

    // The button columns are both the flags passed in and the visibility expected. The options
    // column is derived: the amount controls show when a bet or a raise is offered, so all-in
    // alone, as in the 35 row, leaves them hidden.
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
        // An amount of 0 must not make the bar offer a check by itself; the flags decide, not the
        // amount.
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
        // The pre-action panel is switched on first, so the last check proves that opening the
        // turn hides it.
        f.preBet->SetActive(true);
        // The arguments are the call amount, the bet amount, the lowest and highest raise, the
        // all-in amount, then the flags for call, bet, check, raise and all-in. The fixture's seat
        // has 30 in front, so the rule that turns a first raise of the street into a bet stays out
        // of these rows.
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

    // A fixed-limit street: one amount to bet or raise, so nothing to choose.
    void aSingleAmountHidesTheAmountControls_data()
    {
        QTest::addColumn<double>("minRaise");
        QTest::addColumn<double>("maxRaise");
        QTest::addColumn<bool>("options");
        QTest::newRow("a range") << 2.0 << 10.0 << true;
        QTest::newRow("one amount") << 2.0 << 2.0 << false;
        // The controls need a maximum above the minimum. With 10 and 2 there is no range to choose
        // from, so they hide just as they do for 2 and 2.
        QTest::newRow("a range the wrong way round") << 10.0 << 2.0 << false;
    }
    // Only the amount controls go: the raise button must stay visible, or the player could not
    // make the one raise that is allowed.
    void aSingleAmountHidesTheAmountControls()
    {
        QFETCH(double, minRaise);
        QFETCH(double, maxRaise);
        QFETCH(bool, options);
        BetFixture f;
        f.bet->OpenBetPanelTurn(1, 0, minRaise, maxRaise, 50, true, false, false, true, false);
        QCOMPARE(f.bet->panelBetOptions()->activeSelf(), options);
        QVERIFY(f.bet->btnRaise()->activeSelf());
        QCOMPARE(f.bet->btnRaise()->activeInHierarchy(), true);
    }

    void openingSoundsOnceAndVibratesTwice()
    {
        BetFixture f;
        // Drops what was played while the fixture was set up, so the list holds just this
        // opening's sound. The vibration count is not cleared and therefore covers the whole life
        // of the fixture.
        f.audio.played.clear();
        f.openRaiseTurn();
        QCOMPARE(f.audio.played, QStringList{"Attention"});
        QCOMPARE(f.vibrator.count, 2); // at the opening and when shown
    }

    void shownBarStartsAtTheLowerBound()
    {
        BetFixture f;
        // Bet and raise are offered together so that both labels can be read from one turn. The
        // slider starts at 40, which gives 40 on the bet label and 40 + 30 = 70 on the raise
        // label; the 15 passed as the bet amount appears on neither.
        f.bet->OpenBetPanelTurn(20, 15, 40, 500, 470, true, true, false, true, true);
        QCOMPARE(f.bet->sliderRaise()->minValue(), 40.0f);
        QCOMPARE(f.bet->sliderRaise()->maxValue(), 500.0f);
        QCOMPARE(f.bet->sliderRaise()->value(), 40.0f);
        // The raise total adds the 30 already in front of the seat; the
        // amount box shows the same.
        QCOMPARE(f.bet->txtRaiseValue()->text(), QStringLiteral("70.00"));
        QCOMPARE(f.bet->txtRaiseSlider()->text(), QStringLiteral("70.00"));
        // The bet label follows the slider, not the server's betAmount.
        QCOMPARE(f.bet->txtBetValue()->text(), QStringLiteral("40.00"));
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
        QVERIFY(f.bet->raiseSliderPlusButton()->interactable());
    }

    // The value is rounded to a multiple of the small blind of 10, with halves going to the even
    // multiple, and then held inside the bounds. So 45 is 4.5 blinds and becomes 40, while 55 is
    // 5.5 blinds and becomes 60. The bounds win over the grid: 43 would round to 40, below the
    // minimum, and comes back as 43; 497 would round to 500 and comes back as 497.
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
        // Sets the value as a drag by the player would, which is the path that snaps and refreshes
        // the labels.
        f.bet->sliderRaise()->userSetValue(dragged);
        QCOMPARE(f.bet->sliderRaise()->value(), value);
        QCOMPARE(f.bet->txtBetValue()->text(), chips(value));
        QCOMPARE(f.bet->txtRaiseValue()->text(), chips(value + 30.0));
        QCOMPARE(f.bet->txtRaiseSlider()->text(), chips(value + 30.0));
        // The slider holds floats, so the bounds are converted before they are compared. A step
        // button is off exactly when the slider stands on the bound it would move towards.
        QCOMPARE(f.bet->raiseSliderMinusButton()->interactable(), value != float(low));
        QCOMPARE(f.bet->raiseSliderPlusButton()->interactable(), value != float(high));
    }

    // The top of 65 lies off the grid of 10 on purpose. Going up gives 50, 60, then 70 held at 65;
    // going down, 65 - 10 = 55 snaps to 60, so the first step back is 5 and not 10.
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
        // Three clicks from 60 lead to 50, 40 and 40 again: the last one must have no effect at
        // the lower bound.
        f.bet->raiseSliderMinusButton()->click();
        f.bet->raiseSliderMinusButton()->click();
        f.bet->raiseSliderMinusButton()->click();
        QCOMPARE(f.bet->sliderRaise()->value(), 40.0f);
        QVERIFY(!f.bet->raiseSliderMinusButton()->interactable());
        QVERIFY(f.bet->raiseSliderPlusButton()->interactable());
    }

    // With both bounds at 120 the slider stands on its minimum and its maximum at once, so both
    // step buttons are off. The raise must still go out, and it carries 120, without the 30
    // already in front.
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

    // The pot is 90 and the step 10. Half the pot is 45, which snaps to 40, and two thirds is 60.
    // The multiples start from the minimum raise: 5 x 40 = 200, but 5 x 150 = 750 is held at 500.
    // With a minimum of 150, half the pot is too low and ends at 150.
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
        // The pot is set before the turn opens and stays the same until the click, so the test
        // does not depend on when the panel reads it.
        f.host.mainPot = 90;
        f.openRaiseTurn(low, 500);
        QCOMPARE(f.bet->minSliderAmount(), low);
        QCOMPARE(f.bet->maxAmount(), 500.0);
        // The lookup goes one level deep by object name, so a renamed button, or one moved out of
        // the options panel, gives null and fails on the next line with its name.
        auto *b = f.bet->panelBetOptions()->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly);
        QVERIFY2(b, qPrintable(button));
        b->click();
        QCOMPARE(f.bet->sliderRaise()->value(), value);
        QCOMPARE(f.bet->txtRaiseValue()->text(), chips(value + 30.0));
        QCOMPARE(f.bet->txtRaiseSlider()->text(), f.bet->txtRaiseValue()->text());
    }

    // Bet and raise share action 3 and are the two that set hasRaised; all-in does not, although
    // it too puts chips in. Fold and check send "0". The amount is a string without padding, so a
    // call of 20.5 is "20.5" and not the "20.50" form of the labels.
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
        // With the hold switched off one tap is enough for all-in. Left on, the all-in row would
        // send nothing on its single click.
        f.preferences.setInt(PreferenceKeys::AllInHold, 0);
        // All five actions are offered at once, which lets one setup serve each row. The call of
        // 20.5 is off the grid of 10 to show that snapping applies to the slider and not to the
        // call.
        f.bet->OpenBetPanelTurn(20.5, 15, 40, 500, 470, true, true, true, true, true);
        // Taps are ignored just after opening, so without this wait the click below would be
        // dropped.
        f.settle();
        // 57 snaps to 60, the amount the bet and raise rows expect.
        f.bet->sliderRaise()->userSetValue(57);
        // The turn marker and the pre-action panel are switched on by hand after the opening,
        // which itself hides the panel, so that their later absence is the work of the action.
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
        // The slider is back at its placeholder range, where it was 40 to 500 a moment ago. The
        // check before this one exempts the fold button, which may keep its own active flag while
        // its parent is hidden.
        QCOMPARE(f.bet->sliderRaise()->maxValue(), 1.0f);
        QCOMPARE(f.bet->txtRaiseValue()->text(), QString());
    }

    void aBetAboveTheStackSendsTheStack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("bet") << "btnBet";
        QTest::newRow("raise") << "btnRaise";
    }

    // The range reaches 500 but the seat has 123.5 left, so the slider can stand above the stack.
    // The amount is lowered to the stack when it is sent, and it is not snapped: the request says
    // "123.5", not "120".
    void aBetAboveTheStackSendsTheStack()
    {
        QFETCH(QString, button);
        BetFixture f;
        f.own->setBuyInAmount(123.5);
        f.bet->OpenBetPanelTurn(0, 15, 40, 500, 123.5, false, true, true, true, true);
        f.settle();
        f.bet->sliderRaise()->userSetValue(500);
        f.bet->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(f.last()->json,
                 std::string(R"({"playerId":"p1","betAmount":"123.5","action":3,"roomId":"a","hasRaised":true})"));
    }

    // Success, refusal and a reply that is not an object at all must end the same way: the host's
    // flag is cleared and no message appears, even where the server gives a reason.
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
        // Sending the action leaves the flag set; the answer is what clears it.
        QVERIFY(f.host.showBetPanel);
        // The raw argument list goes to the server here. The fixture's own answerLast wraps its
        // value in an Ack, which would not let the last row deliver a bare string.
        QVERIFY(f.server().answerLast(net::Json::parse(answer.toStdString())));
        QVERIFY(!f.host.showBetPanel);
        QVERIFY(!f.messageShown());
    }

    void anAnswerAfterThePanelWentIsIgnored()
    {
        BetFixture f;
        f.openRaiseTurn();
        f.bet->btnFold()->click();
        // Destroying the table node takes the action bar with it, so f.bet must not be used from
        // here on. The fold request is still waiting for its answer.
        f.table.reset();
        // The flag is set after the panel is gone, so if the late answer still ran the panel's
        // handler it would show up as a cleared flag.
        f.host.showBetPanel = true;
        QVERIFY(f.answerLast({{"status", "success"}}));
        QVERIFY(f.host.showBetPanel);
    }

    // The hand is recognised by the host's game id. After a successful answer the button stays
    // hidden in later turns while the id is "g1", and it returns once the id becomes "g2".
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

    // A refusal hides the button for the current turn but does not use up the extra time, so the
    // next turn offers it again although the game id has not changed.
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

    // A delay of 0 schedules nothing, so even 5 seconds later the button is hidden. A delay of 2
    // shows it between 1.9 and 2.1 seconds, in the same hand in which the extra time was already
    // used.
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

    // The setters are called directly here and show the amount they are given: 1234.5 appears
    // without the 30 in front of the seat, so that sum has to be made by the caller.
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

    // Without a seat there is no stake to add and no stack to limit the amount: the label reads 40
    // instead of 70, and 500 is sent although the turn gave 470 as the all-in amount.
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

    // --- the amount box and the button name ----------------------------------------------------

    // The box never disagrees with the button that would send its amount.
    void theAmountBoxShowsTheOfferedButtonsAmount_data()
    {
        QTest::addColumn<double>("ownBet");
        QTest::addColumn<double>("callAmount");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("bet");
        QTest::addColumn<bool>("raise");
        QTest::addColumn<double>("dragged");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("raise over a small blind of 0.5") << 0.5 << 0.5 << false << false << true << 1.5 << "btnRaise"
                                                        << "2.00";
        QTest::newRow("raise with 30 in") << 30.0 << 20.0 << false << false << true << 50.0 << "btnRaise" << "80.00";
        QTest::newRow("a bet on the flop") << 0.0 << 0.0 << true << true << false << 60.0 << "btnBet" << "60.00";
    }

    void theAmountBoxShowsTheOfferedButtonsAmount()
    {
        QFETCH(double, ownBet);
        QFETCH(double, callAmount);
        QFETCH(bool, check);
        QFETCH(bool, bet);
        QFETCH(bool, raise);
        QFETCH(double, dragged);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        BetFixture f;
        // The blind sets the snapping grid, and 1.5 lies on a grid of 0.5 but not on one of 10,
        // where it would not survive the drag.
        f.host.room.smallBlind = ownBet == 0.5 ? 0.5 : 10;
        f.own->setBetAmount(ownBet);
        f.bet->OpenBetPanelTurn(callAmount, 1, 1, 400, 470, callAmount > 0, bet, check, raise, true);
        f.settle();
        f.bet->sliderRaise()->userSetValue(float(dragged));
        auto *b = f.bet->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly);
        QVERIFY(b->activeSelf());
        const ui::Text *label = b == f.bet->btnRaise() ? f.bet->txtRaiseValue() : f.bet->txtBetValue();
        QCOMPARE(label->text(), shown);
        QCOMPARE(f.bet->txtRaiseSlider()->text(), shown);
        // The request still carries the chips this action adds.
        b->click();
        // The request holds the dragged amount and not the total shown: in the second row the box
        // reads 80.00 while "50" is sent.
        QCOMPARE(QString::fromStdString(f.last()->json),
                 QStringLiteral(R"({"playerId":"p1","betAmount":"%1","action":3,"roomId":"a","hasRaised":true})")
                     .arg(dragged));
    }

    // With nothing to call and nothing in front of the seat nobody has bet on
    // this street: the offered bet is a BET, whichever flag the server used.
    void aFirstBetOfTheStreetIsABet_data()
    {
        QTest::addColumn<double>("ownBet");
        QTest::addColumn<double>("callAmount");
        QTest::addColumn<bool>("check");
        QTest::addColumn<bool>("bet");
        QTest::addColumn<bool>("raise");
        QTest::addColumn<bool>("betShown");
        QTest::newRow("flop, offered as a bet") << 0.0 << 0.0 << true << true << false << true;
        QTest::newRow("flop, offered as a raise") << 0.0 << 0.0 << true << false << true << true;
        QTest::newRow("big blind's option preflop") << 10.0 << 0.0 << true << false << true << false;
        QTest::newRow("facing a bet") << 0.0 << 20.0 << false << false << true << false;
    }

    void aFirstBetOfTheStreetIsABet()
    {
        QFETCH(double, ownBet);
        QFETCH(double, callAmount);
        QFETCH(bool, check);
        QFETCH(bool, bet);
        QFETCH(bool, raise);
        QFETCH(bool, betShown);
        BetFixture f;
        f.own->setBetAmount(ownBet);
        f.bet->OpenBetPanelTurn(callAmount, 40, 40, 400, 470, callAmount > 0, bet, check, raise, true);
        f.settle();
        // Exactly one of the two buttons may show. Which one it is changes the name on the bar but
        // not the request, which is the same for the four rows.
        QCOMPARE(f.bet->btnBet()->activeSelf(), betShown);
        QCOMPARE(f.bet->btnRaise()->activeSelf(), !betShown);
        QVERIFY(f.bet->panelBetOptions()->activeSelf());
        (betShown ? f.bet->btnBet() : f.bet->btnRaise())->click();
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"40","action":3,"roomId":"a","hasRaised":true})"));
    }

    // --- no misclicks -----------------------------------------------------------------------------

    void tapsAreIgnoredJustAfterTheBarOpens_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("sent");
        for (const char *name : {"btnFold", "btnCall", "btnRaise", "AllInButton"}) {
            QTest::addRow("%s at once", name) << name << 0.0 << false;
            QTest::addRow("%s at 0.39 s", name) << name << 0.39 << false;
            QTest::addRow("%s at 0.41 s", name) << name << 0.41 << true;
        }
    }

    void tapsAreIgnoredJustAfterTheBarOpens()
    {
        QFETCH(QString, button);
        QFETCH(double, after);
        QFETCH(bool, sent);
        BetFixture f;
        f.preferences.setInt(PreferenceKeys::AllInHold, 0);
        // Opened directly because openRaiseTurn would also wait until the guard has passed.
        f.bet->OpenBetPanelTurn(20, 15, 40, 500, 470, true, false, false, true, true);
        f.clock.advance(after);
        QCOMPARE(f.bet->tapsGuarded(), !sent);
        // A guarded tap is dropped, not kept for later: nothing is sent and the bar stays open for
        // the player to tap again.
        f.bet->findChild<ui::Button *>(button, Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(f.emits(), std::size_t(sent ? 1 : 0));
        QCOMPARE(f.bet->activeSelf(), !sent);
    }

    // The buttons whose action or amount differ from the last turn flash
    // while taps are guarded, once.
    void changedButtonsFlashOnce()
    {
        BetFixture f;
        // The spy has to exist before the first opening to see that guard begin.
        QSignalSpy changes(f.bet, &BetPanel::guardChanged);
        f.bet->OpenBetPanelTurn(0, 15, 40, 500, 470, false, true, true, false, true);
        // On the first turn there is nothing to compare with, so the four buttons shown all count
        // as changed. The list comes sorted by name, and the comparison depends on that order.
        QCOMPARE(f.bet->flashingButtons(), (QStringList{"AllInButton", "btnBet", "btnCheck", "btnFold"}));
        f.settle();
        QVERIFY(f.bet->flashingButtons().isEmpty());
        f.bet->HideBetPanel();

        // The same turn again: guarded, nothing flashes.
        f.bet->OpenBetPanelTurn(0, 15, 40, 500, 470, false, true, true, false, true);
        QVERIFY(f.bet->tapsGuarded());
        QVERIFY(f.bet->flashingButtons().isEmpty());
        f.bet->HideBetPanel();

        // Another player raised: call instead of check, a raise instead of a bet.
        f.bet->OpenBetPanelTurn(60, 15, 100, 500, 470, true, false, false, true, true);
        // Fold is the same as before and all-in is still 470, so neither flashes although the turn
        // is a different one.
        QCOMPARE(f.bet->flashingButtons(), (QStringList{"btnCall", "btnRaise"}));
        f.clock.advance(0.3);
        QCOMPARE(f.bet->flashingButtons(), (QStringList{"btnCall", "btnRaise"}));
        // 0.3 + 0.11 = 0.41 seconds, just past the guard, which ends the flashing and the blocking
        // of taps together.
        f.clock.advance(0.11);
        QVERIFY(f.bet->flashingButtons().isEmpty());
        QVERIFY(!f.bet->tapsGuarded());
        f.clock.advance(5);
        QVERIFY(f.bet->flashingButtons().isEmpty());
        // A lower bound on purpose: further notifications are harmless, but too few would leave a
        // view showing an old guard state.
        QVERIFY(changes.count() >= 4);
    }

    // All-in: held for 0.5 s, or tapped twice within 2 s; a single tap with
    // the switch off.
    void allInNeedsAHoldOrASecondTap_data()
    {
        QTest::addColumn<bool>("hold");
        QTest::addColumn<QString>("steps"); // p press, r release (and the tap it ends in), t tap, a digit: that many tenths of a second
        QTest::addColumn<bool>("sent");
        QTest::newRow("held 0.5 s") << true << "p5" << true;
        QTest::newRow("held 0.4 s") << true << "p4r" << false;
        QTest::newRow("one tap") << true << "t" << false;
        QTest::newRow("two taps 1.9 s apart") << true << "t991t" << true;
        QTest::newRow("two taps 2.1 s apart") << true << "t993t" << false;
        QTest::newRow("a short press, then a tap") << true << "p2rt" << true;
        QTest::newRow("one tap, switched off") << false << "t" << true;
        QTest::newRow("a press, switched off: a tap") << false << "p9r" << true;
    }

    void allInNeedsAHoldOrASecondTap()
    {
        QFETCH(bool, hold);
        QFETCH(QString, steps);
        QFETCH(bool, sent);
        BetFixture f;
        // With hold true the preference is left untouched, so the check below also proves that
        // holding is the default.
        if (!hold)
            f.preferences.setInt(PreferenceKeys::AllInHold, 0);
        f.openRaiseTurn();
        QCOMPARE(f.bet->allInNeedsHold(), hold);
        for (QChar step : steps) {
            if (step == u'p') {
                // Press and release are separate from the tap: the panel does not click itself on
                // release, so the test does it as the view would.
                f.bet->AllInPress();
            } else if (step == u'r') {
                f.bet->AllInRelease();
                // A press shorter than the hold ends in a tap.
                f.bet->AllInButton()->click();
            } else if (step == u't') {
                f.bet->AllInButton()->click();
            } else {
                // The extra thousandth puts "p5" at 0.501, safely past the 0.5 limit. The nines go
                // without it, so "991" adds up to 1.901 and "993" to 2.101, on either side of 2
                // seconds.
                f.clock.advance(step.digitValue() * 0.1 + (step == u'9' ? 0.0 : 0.001));
            }
        }
        if (sent) {
            QCOMPARE(f.emits(), std::size_t(1));
            QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"470","action":8,"roomId":"a","hasRaised":false})"));
        } else {
            QCOMPARE(f.emits(), std::size_t(0));
            QVERIFY(f.bet->activeSelf());
        }
    }

    // --- keyboard play ------------------------------------------------------------------------------

    void keysPlayTheBar_data()
    {
        QTest::addColumn<QString>("keys"); // one letter a key; '>' Tab, '<' Shift+Tab, '=' Enter, '^' Page Up, ',' Page Down, '+' Right, '-' Left
        QTest::addColumn<QString>("payload"); // empty: nothing sent
        const QString fold = R"({"playerId":"p1","betAmount":"0","action":6,"roomId":"a","hasRaised":false})";
        const QString call = R"({"playerId":"p1","betAmount":"20","action":4,"roomId":"a","hasRaised":false})";
        const auto raise = [](const char *amount) {
            return QStringLiteral(R"({"playerId":"p1","betAmount":"%1","action":3,"roomId":"a","hasRaised":true})")
                .arg(QLatin1String(amount));
        };
        QTest::newRow("F folds") << "F" << fold;
        QTest::newRow("C calls") << "C" << call;
        QTest::newRow("R raises the slider's amount") << "R" << raise("40");
        QTest::newRow("Enter raises the slider's amount") << "=" << raise("40");
        QTest::newRow("right, right: two small blinds") << "++R" << raise("60");
        QTest::newRow("left at the bottom stays") << "-R" << raise("40");
        QTest::newRow("page up: the pot") << "^R" << raise("130");
        QTest::newRow("page up, page down") << "^,R" << raise("40");
        QTest::newRow("typed total 120, Enter, R") << "120=R" << raise("90");
        QTest::newRow("typed, R takes the amount only") << "120R" << "";
        QTest::newRow("typed, backspace") << "125\bR" << "";
        QTest::newRow("typed beyond the stack, kept in range") << "9999=R" << raise("470");
        QTest::newRow("Tab to fold, Enter") << ">=" << fold;
        QTest::newRow("Tab twice: call") << ">>=" << call;
        QTest::newRow("Shift+Tab: all-in, asks a second Enter") << "<=" << "";
        QTest::newRow("Shift+Tab: all-in, Enter twice") << "<==" << R"({"playerId":"p1","betAmount":"470","action":8,"roomId":"a","hasRaised":false})";
        QTest::newRow("an unused key") << "Z" << "";
    }

    void keysPlayTheBar()
    {
        QFETCH(QString, keys);
        QFETCH(QString, payload);
        BetFixture f;
        f.host.mainPot = 90;
        f.openRaiseTurn();
        for (QChar k : keys) {
            int key = 0;
            QString text;
            int modifiers = 0;
            switch (k.unicode()) {
            case '>': key = Qt::Key_Tab; break;
            // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
            // set.
            case '<': key = Qt::Key_Backtab; modifiers = Qt::ShiftModifier; break;
            case '=': key = Qt::Key_Return; text = QStringLiteral("\r"); break;
            case '^': key = Qt::Key_PageUp; break;
            case ',': key = Qt::Key_PageDown; break;
            case '+': key = Qt::Key_Right; break;
            case '-': key = Qt::Key_Left; break;
            case '\b': key = Qt::Key_Backspace; break;
            default:
                // Letters in the table must be capitals, since the key code is counted from 'A'.
                // The text is lower case, as a keyboard gives it without Shift.
                key = k.isDigit() ? Qt::Key_0 + k.digitValue() : Qt::Key_A + (k.unicode() - 'A');
                text = k.isDigit() ? QString(k) : QString(k.toLower());
            }
            const bool used = f.bet->KeyPressed(key, text, false, modifiers);
            // A key that changes nothing, such as Left at the lower bound, still counts as used; Z
            // alone is passed on.
            QCOMPARE(used, k != u'Z');
            // Each key is released at once and the clock stands still, so no hold can complete
            // here. All-in by keyboard therefore needs the second Enter.
            f.bet->KeyReleased(key);
        }
        // This holds for the Z row as well, so a key the bar has no use for also marks the
        // keyboard as in use.
        QVERIFY(f.bet->keyboardInUse());
        if (payload.isEmpty()) {
            QCOMPARE(f.emits(), std::size_t(0));
        } else {
            QCOMPARE(f.emits(), std::size_t(1));
            QCOMPARE(QString::fromStdString(f.last()->json), payload);
        }
    }

    // The keys go through the taps: guarded just after opening, held for
    // all-in, nothing while the bar is hidden.
    void keysFollowTheTapRules()
    {
        BetFixture f;
        // While hidden the bar reports the key as not used, which leaves it free for others.
        QVERIFY(!f.bet->KeyPressed(Qt::Key_F, QStringLiteral("f")));
        f.bet->OpenBetPanelTurn(20, 15, 40, 500, 470, true, false, false, true, true);
        // Inside the guard the key is taken but has no effect: it returns true and sends nothing.
        QVERIFY(f.bet->KeyPressed(Qt::Key_F, QStringLiteral("f")));
        QCOMPARE(f.emits(), std::size_t(0));
        f.settle();
        QVERIFY(f.bet->KeyPressed(Qt::Key_A, QStringLiteral("a")));
        f.clock.advance(0.3);
        // The repeat comes at 0.3 seconds and the next step adds 0.21. The hold completes at 0.51
        // because it is counted from the first press; a repeat that restarted it would leave just
        // 0.21.
        QVERIFY(f.bet->KeyPressed(Qt::Key_A, QStringLiteral("a"), true)); // auto-repeat changes nothing
        QVERIFY(f.bet->allInHolding());
        f.clock.advance(0.21);
        QCOMPARE(f.emits(), std::size_t(1));
        QCOMPARE(f.last()->json, std::string(R"({"playerId":"p1","betAmount":"470","action":8,"roomId":"a","hasRaised":false})"));
        QVERIFY(!f.bet->activeSelf());
        // The all-in went out during the hold and hid the bar, so the release that follows finds
        // nothing to end and is reported as not used.
        QVERIFY(!f.bet->KeyReleased(Qt::Key_A));
    }
};

// With the wrapper from TestMain.h this registers the class as the entry "tst_betpanel" in place
// of a main(). The moc file included after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestBetPanel)
#include "tst_betpanel.moc"
