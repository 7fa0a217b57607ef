// The device back key (Escape on a desktop) closes whatever is on top: a
// message panel, the settings screen, the lobby's popups and sub-screens, the
// buy-in panel; at the table it asks the leave question; on the registration
// and recovery screens it goes back to the login screen. Only the login
// screen itself quits.

#include <QTest>

#include <functional>

#include "BuyinPanel.h"
#include "TableFixture.h"
#include "UtilityMessagePanel.h"
#include "account/LoginPanel.h"
#include "account/LoginRegisterPanel.h"
#include "account/RegisterPanel.h"
#include "account/forgetPasswordPanel.h"
#include "shell/sound/SettingsPanel.h"

using Setup = std::function<ui::Node *(TableFixture &)>;

// The first test runs one key press per prepared situation. The other two look at questions, where
// a press must close the panel without giving an answer.
class TestBackKey : public QObject {
    Q_OBJECT

private slots:
    void closesTheTopmost_data();
    void closesTheTopmost();
    void asksTheLeaveQuestionAtTheTable();
    void aConfirmationIsClosedUnanswered();
};

namespace {
// Opens the lobby with a single password-protected room, so that a click on row 0 brings up the
// password prompt. The result is always null; the caller picks the node it wants to see closed.
ui::Node *lobbyWithRows(TableFixture &f)
{
    f.openWithStakes();
    f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array({LobbyFixture::room("t1", "Locked", 3, true)})));
    return nullptr;
}
} // namespace

void TestBackKey::closesTheTopmost_data()
{
    QTest::addColumn<Setup>("setup"); // returns the node the key closes
    // True where the lobby lies underneath and its list must be showing once the panel is gone.
    QTest::addColumn<bool>("lobbyListAfter");

    // The lambda is wrapped in Setup because the type streamed into a row has to be the type of
    // its column.
    QTest::newRow("password recovery") << Setup([](TableFixture &f) -> ui::Node * {
        f.ui->LoginRegisterScreen()->LoginScreen()->OnForgotpasswordButtonTap();
        return f.ui->LoginRegisterScreen()->Forgotpassword();
    }) << false;
    QTest::newRow("registration") << Setup([](TableFixture &f) -> ui::Node * {
        f.ui->LoginRegisterScreen()->LoginScreen()->OnRegisterButtonTap();
        return f.ui->LoginRegisterScreen()->RegisterScreen();
    }) << false;
    QTest::newRow("message over the login") << Setup([](TableFixture &f) -> ui::Node * {
        f.ui->DisplayMessagePanel(QStringLiteral("Wrong password"));
        return f.ui->messagePanel();
    }) << false;
    QTest::newRow("message over the lobby") << Setup([](TableFixture &f) -> ui::Node * {
        f.openWithStakes();
        f.ui->DisplayMessagePanel(QStringLiteral("Table not found"));
        return f.ui->messagePanel();
    }) << true;
    QTest::newRow("information over the lobby") << Setup([](TableFixture &f) -> ui::Node * {
        f.openWithStakes();
        // This kind of message has a panel of its own, messagePanelInfo(), apart from
        // messagePanel() in the row before.
        f.ui->DisplayMessagePanelOnly(QStringLiteral("Tournament starts soon"));
        return f.ui->messagePanelInfo();
    }) << true;
    QTest::newRow("settings from the lobby") << Setup([](TableFixture &f) -> ui::Node * {
        f.openWithStakes();
        f.lobby().PanelSettingsButtonTap();
        return f.ui->settingsPanel();
    }) << true;
    QTest::newRow("my tourneys") << Setup([](TableFixture &f) -> ui::Node * {
        f.openWithStakes();
        f.lobby().PanelMyTournaryButtonTap();
        return f.lobby().MyTournary();
    }) << true;
    QTest::newRow("password prompt") << Setup([](TableFixture &f) -> ui::Node * {
        lobbyWithRows(f);
        f.lobby().TableDataObjectList()->at(0)->GameButton()->click();
        return f.lobby().passwordPopup();
    }) << true;
    QTest::newRow("running games") << Setup([](TableFixture &f) -> ui::Node * {
        f.openWithStakes();
        // The popup is filled and opened by hand, so this row needs no server answer about running
        // games.
        f.lobby().txtTournamentRequestmessage()->setText(LobbyPanel::RunningGameText);
        f.lobby().TournamentPopupCall(true);
        return f.lobby().TournamentListPopup();
    }) << true;
    QTest::newRow("buy-in at the table") << Setup([](TableFixture &f) -> ui::Node * {
        f.openTable();
        f.answerSubscription();
        f.ui->assetOfGame.SavedLoginData.chips = 5000;
        // An empty player list leaves seat 0 free, so that tapping it leads to the buy-in panel.
        f.pushPlayers(net::Json::array());
        f.table().OnSeatButtonTap(0);
        return f.table().BuyInAmountPanel();
    }) << false;
}

void TestBackKey::closesTheTopmost()
{
    QFETCH(Setup, setup);
    QFETCH(bool, lobbyListAfter);
    TableFixture f;
    // Time passes before the setup, so that a step timed within this span of the start is over and
    // cannot change the screens during the check.
    f.clock.advance(LoginRegisterPanel::kLoginReopenSeconds);
    ui::Node *top = setup(f);
    QVERIFY(top);
    // Without these two checks a setup that opened nothing would pass, since a panel that was
    // never shown is also inactive after the press.
    QVERIFY2(top->activeInHierarchy(), "the situation shows its panel");
    f.ui->BackKeyPressed();
    QVERIFY(!top->activeInHierarchy());
    QVERIFY(!f.loaderShown());
    if (lobbyListAfter) {
        QVERIFY(f.lobby().activeInHierarchy());
        QVERIFY(f.lobby().ListArea()->activeInHierarchy());
    }
    // One press closes one thing: nothing below it goes too.
    if (f.ui->GameScreeen->activeSelf())
        QVERIFY(!f.messageShown());
    // A quit could follow the press after a delay, so the clock moves on before the count is read.
    f.clock.advance(5);
    QCOMPARE(f.device.quits, 0);
    // After registration or password recovery the login form must be back. The row with a message
    // over the login is left out, as its top node is the message panel.
    if (f.ui->LoginRegisterScreen()->activeInHierarchy() && top != f.ui->messagePanel())
        QVERIFY(f.ui->LoginRegisterScreen()->LoginScreen()->activeInHierarchy());
}

void TestBackKey::asksTheLeaveQuestionAtTheTable()
{
    TableFixture f;
    f.openTable();
    f.answerSubscription();
    // Shows that the question comes from the key press and was not already there.
    QVERIFY(!f.messageShown());
    f.ui->BackKeyPressed();
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), GamePanel::LeaveQuestion);
    QVERIFY(f.table().activeInHierarchy());
    // A second press closes the question, and the player stays.
    f.ui->BackKeyPressed();
    QVERIFY(!f.messageShown());
    QVERIFY(f.table().activeInHierarchy());
    // Both counts are unsigned, so a sum of zero means that neither request was sent.
    QCOMPARE(f.count("LeaveRoom") + f.count("UnSubscribeRoom"), 0u);
    // Asked again, "Yes" is the table screen's own way out.
    f.ui->BackKeyPressed();
    f.ui->messagePanel()->btnAffirmativeAction()->click();
    // The test leaves open which of the two requests is used, but there must be exactly one in
    // total.
    QCOMPARE(f.count("LeaveRoom") + f.count("UnSubscribeRoom"), 1u);
}

void TestBackKey::aConfirmationIsClosedUnanswered()
{
    TableFixture f;
    f.openWithStakes();
    int yes = 0;
    int no = 0;
    // The negative button reads "Exit Game". Closing the panel with the key must count as neither
    // button, so both counters and the quit count stay at zero.
    f.ui->DisplayConfirmationPanel(QStringLiteral("Sure?"), QStringLiteral("Yes"), QStringLiteral("Exit Game"),
                                   [&yes] { ++yes; }, [&no] { ++no; });
    f.ui->BackKeyPressed();
    QVERIFY(!f.messageShown());
    QCOMPARE(yes, 0);
    QCOMPARE(no, 0);
    QCOMPARE(f.device.quits, 0);
}

QTEST_GUILESS_MAIN(TestBackKey)
#include "tst_back_key.moc"
