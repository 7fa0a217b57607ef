// The account screen's profile tab and its panels on virtual time against
// the fake server: tabs, balance, buttons by currency, the avatar chooser and
// the password and user-name changes with what they save.
#include <QtTest>

#include "AccountScreensFixture.h"
#include "news/StatisticsPanel.h"

using Fixture = AccountScreensFixture;

// The tests reach the screen through openProfile. Unless told otherwise it gives player "p1", name
// "ann" and avatar 2, and the expected requests and sprites below rest on these values.
class TestProfileScreens : public QObject {
    Q_OBJECT

private slots:
    void tabsShowOneSectionAtATime();
    void buttonsFollowTheCurrency_data();
    void buttonsFollowTheCurrency();
    void balanceText_data();
    void balanceText();
    void backgroundRefreshWritesTheBalance();
    void profileAnswerShowsTheAvatar_data();
    void profileAnswerShowsTheAvatar();
    void avatarShownOnlyAfterConfirmation_data();
    void avatarShownOnlyAfterConfirmation();
    void passwordValidation_data();
    void passwordValidation();
    void passwordChangeAnswer_data();
    void passwordChangeAnswer();
    void usernameChange_data();
    void usernameChange();
};

void TestProfileScreens::tabsShowOneSectionAtATime()
{
    Fixture f;
    f.openProfile();
    MyAccountPanel &a = f.account();
    QVERIFY(a.SelectedGameTableList(MyAccountPanel::ProfileTab)->activeInHierarchy());
    QVERIFY(a.SelectedGame(MyAccountPanel::ProfileTab)->activeInHierarchy());
    a.SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    // Goes through all the tabs rather than just the old and the new one, so a section or tab
    // marker left on anywhere is found.
    for (int tab = 0; tab < MyAccountPanel::TabCount; ++tab) {
        QCOMPARE(a.SelectedGameTableList(tab)->activeInHierarchy(), tab == MyAccountPanel::PurchaseHistoryTab);
        QCOMPARE(a.SelectedGame(tab)->activeInHierarchy(), tab == MyAccountPanel::PurchaseHistoryTab);
    }
    // Opening the tab must itself request the history; nothing else in this test asks for it.
    QVERIFY(f.server.lastEmit("purchaseHistory"));
    a.SelectedOptionButtonTap(MyAccountPanel::StatisticsTab);
    QVERIFY(a.PanelStatistics()->activeInHierarchy());
    QVERIFY(f.server.lastEmit("Leaderboard")); // the statistics tab asks for its answer
    QVERIFY(!f.profile().activeInHierarchy());
    // Leaving the screen hides every section; coming back starts at the profile.
    f.lobby().HomeButtonTap();
    // activeInHierarchy would be false for anything inside a hidden screen, so the section's own
    // flag is checked to prove that each one was really switched off.
    for (int tab = 0; tab < MyAccountPanel::TabCount; ++tab)
        QVERIFY(!a.SelectedGameTableList(tab)->activeSelf());
    f.openProfile();
    // Statistics was the last tab open, so this shows that the choice is not kept from one visit
    // to the next.
    QCOMPARE(a.selectedTab(), int(MyAccountPanel::ProfileTab));
    QVERIFY(f.profile().activeInHierarchy());
}

void TestProfileScreens::buttonsFollowTheCurrency_data()
{
    QTest::addColumn<bool>("cash");
    QTest::newRow("cash account") << true;
    QTest::newRow("coin account") << false;
}

void TestProfileScreens::buttonsFollowTheCurrency()
{
    QFETCH(bool, cash);
    Fixture f(cash);
    f.openProfile();
    // The two buttons exclude each other: a cash account gets the chip transfer, a coin account
    // gets the purchase button.
    QCOMPARE(f.profile().btnTransferChips()->activeInHierarchy(), cash);
    QCOMPARE(f.profile().btnAddChipsIAP()->activeInHierarchy(), !cash);
}

// The text has commas between thousands and always two decimals, so 1234567.891 becomes
// "1,234,567.89" and 0 becomes "0.00".
void TestProfileScreens::balanceText_data()
{
    QTest::addColumn<double>("chips");
    QTest::addColumn<QString>("text");
    QTest::newRow("thousands") << 1234.5 << "Balance : 1,234.50";
    QTest::newRow("zero") << 0.0 << "Balance : 0.00";
    QTest::newRow("millions, rounded") << 1234567.891 << "Balance : 1,234,567.89";
    QTest::newRow("under one") << 0.05 << "Balance : 0.05";
}

void TestProfileScreens::balanceText()
{
    QFETCH(double, chips);
    QFETCH(QString, text);
    Fixture f;
    f.openProfile("ann", chips);
    QCOMPARE(f.profile().txtCoins()->text(), text);
    // Rounding belongs to the label only: for 1234567.891 the saved record must keep the third
    // decimal that the text drops.
    QCOMPARE(f.saved().chips, chips);
    QCOMPARE(f.profile().txtUsername()->text(), QStringLiteral("ann"));
    QCOMPARE(f.profile().txtEmail()->text(), QStringLiteral("ann@example.org"));
    QVERIFY(!f.loaderShown());
}

void TestProfileScreens::backgroundRefreshWritesTheBalance()
{
    Fixture f;
    f.openProfile();
    // Asks for the profile without any action by the player. The single answer must update both
    // the open profile and the lobby, where the number stands without the "Balance : " prefix.
    f.ui->backgroundEventManager()->GetProfileEventCall();
    f.server.answerLast("Playerprofile", fakes::Ack(Fixture::success(
                                             {{"playerId", "p1"}, {"username", "ann"}, {"chips", 98765.4}})));
    QCOMPARE(f.profile().txtCoins()->text(), QStringLiteral("Balance : 98,765.40"));
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("98,765.40"));
}

// Index 11 is the upper edge of the list. Anything outside it, above or below, falls back to
// avatar 0 instead of being used as an index.
void TestProfileScreens::profileAnswerShowsTheAvatar_data()
{
    QTest::addColumn<int>("avatar");
    QTest::addColumn<QString>("sprite");
    QTest::newRow("in the list") << 7 << "avatar/7";
    QTest::newRow("last of the list") << 11 << "avatar/11";
    QTest::newRow("past the list: the default") << 40 << "avatar/0";
    QTest::newRow("negative: the default") << -3 << "avatar/0";
}

void TestProfileScreens::profileAnswerShowsTheAvatar()
{
    QFETCH(int, avatar);
    QFETCH(QString, sprite);
    Fixture f;
    f.openProfile("ann", 10, avatar);
    QCOMPARE(f.profile().PlayerProfile()->sprite(), sprite);
}

void TestProfileScreens::avatarShownOnlyAfterConfirmation_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("server confirms") << true;
    QTest::newRow("server refuses") << false;
}

// A pick passes through two stages. It is saved and marked in the chooser at once, but the
// pictures on the screens change only after the server agrees.
void TestProfileScreens::avatarShownOnlyAfterConfirmation()
{
    QFETCH(bool, confirmed);
    Fixture f;
    f.openProfile();
    QCOMPARE(f.lobby().profilePicLeft()->sprite(), QStringLiteral("avatar/2"));
    f.profile().ChangeAvatarBtnTap(true);
    SelectedAvatarPnel &chooser = *f.profile().ProfileAvatar();
    QVERIFY(chooser.activeInHierarchy());
    QCOMPARE(chooser.selectedAVatar, 2);
    QVERIFY(chooser.SelectedAvatarTabs(2)->activeInHierarchy());
    chooser.ProfileImageSet(5);
    QCOMPARE(f.saved().SelectedAvatar, 5);
    QVERIFY(chooser.SelectedAvatarTabs(5)->activeInHierarchy());
    QVERIFY(!chooser.SelectedAvatarTabs(2)->activeInHierarchy());
    QCOMPARE(f.profile().PlayerProfile()->sprite(), QStringLiteral("avatar/2")); // not yet
    chooser.SelectButtonTap();
    // The saved pick, not the picture still on display, goes into the request.
    QCOMPARE(f.lastJson("playerProfilePic"), std::string(R"({"playerId":"p1","profilePic":5})"));
    f.server.answerLast("playerProfilePic",
                        fakes::Ack(confirmed ? Fixture::success() : Fixture::failed("Invalid profile picture.")));
    // The profile, the lobby and game selection must agree, so one expected sprite serves all
    // three: avatar 5 when confirmed, the old avatar 2 when refused.
    const QString shown = confirmed ? QStringLiteral("avatar/5") : QStringLiteral("avatar/2");
    QCOMPARE(f.profile().PlayerProfile()->sprite(), shown);
    QCOMPARE(f.lobby().profilePicLeft()->sprite(), shown);
    QCOMPARE(f.ui->GameSelectionScreen->profilePic()->sprite(), shown);
    // Success is silent, since the new picture says enough; only a refusal opens the message
    // panel.
    QCOMPARE(f.messageShown(), !confirmed);
    QVERIFY(!f.loaderShown());
    // An unconfirmed pick is what the chooser offers next time.
    f.profile().ChangeAvatarBtnTap(false);
    f.profile().ChangeAvatarBtnTap(true);
    QCOMPARE(chooser.selectedAVatar, 5);
}

// Empty fields are reported first, in the order current, new, confirmation. After that, five
// characters in either new field are too few. The current password has no row for length.
void TestProfileScreens::passwordValidation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::newRow("current empty") << "" << "abcdef" << "abcdef" << "Password is empty.";
    QTest::newRow("new empty") << "old123" << "" << "abcdef" << "New password is empty.";
    QTest::newRow("confirmation empty") << "old123" << "abcdef" << "" << "Confirm password is empty.";
    QTest::newRow("new of five, confirmation of six")
        << "old123" << "abcde" << "abcdef" << "Password must be at least 6 characters.";
    QTest::newRow("confirmation of five") << "old123" << "abcdef" << "abcde" << "Password must be at least 6 characters.";
    // Two valid but different passwords produce no local text and are sent as they are; the
    // comparison is the server's to make.
    QTest::newRow("six and six, different: left to the server") << "old123" << "abcdef" << "abcdeg" << "";
    QTest::newRow("six and six, the same") << "old123" << "abcdef" << "abcdef" << "";
}

void TestProfileScreens::passwordValidation()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    Fixture f;
    f.openProfile();
    f.profile().ChangePasswordBtnTap(true);
    ChangePasswordPanel &p = *f.profile().Panelchangepassword();
    p.CurrentPassword()->userEdit(current);
    p.NewPassword()->userEdit(fresh);
    p.ConfirmPassword()->userEdit(confirmation);
    p.btnUpdate()->click();
    QCOMPARE(p.txtMessage()->text(), message);
    QVERIFY(!f.messageShown()); // local texts stay in the panel
    // A local text means that the form stopped there, so no request may have gone out.
    if (!message.isEmpty()) {
        QCOMPARE(f.server.countOf("playerChangePassword"), 0u);
        return;
    }
    // Built by hand to pin down the order of the fields as well as their values. The passwords in
    // the rows are plain letters and digits, so nothing needs escaping; a row with a quote would.
    const std::string expected = R"({"playerId":"p1","newPassword":")" + fresh.toStdString() +
                                 R"(","verifyNewPassword":")" + confirmation.toStdString() +
                                 R"(","oldPassword":")" + current.toStdString() + R"("})";
    QCOMPARE(f.lastJson("playerChangePassword"), expected);
}

void TestProfileScreens::passwordChangeAnswer_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("changed") << true;
    QTest::newRow("refused") << false;
}

void TestProfileScreens::passwordChangeAnswer()
{
    QFETCH(bool, accepted);
    Fixture f;
    f.openProfile();
    f.profile().ChangePasswordBtnTap(true);
    ChangePasswordPanel &p = *f.profile().Panelchangepassword();
    p.CurrentPassword()->userEdit(QStringLiteral("secret1"));
    p.NewPassword()->userEdit(QStringLiteral("better2"));
    p.ConfirmPassword()->userEdit(QStringLiteral("better2"));
    // Calls the handler directly; passwordValidation covers the way through the button.
    p.UpdatePasswordBtnTap();
    const std::string said = accepted ? "Password changed successfully." : "Current password is incorrect.";
    f.server.answerLast("playerChangePassword",
                        fakes::Ack(accepted ? Fixture::success(nullptr, said) : Fixture::failed(said)));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QString::fromStdString(said));
    // The answer's text is shown in both cases, but only an accepted change closes the panel, so
    // after a refusal the player can correct the entry.
    QCOMPARE(p.activeInHierarchy(), !accepted);
    const QString remembered = accepted ? QStringLiteral("better2") : QStringLiteral("secret1");
    QCOMPARE(f.saved().password, remembered);
    // The protected store must change together with the record in memory. If only one of them did,
    // the next start would offer a password the server no longer accepts, or one it never
    // accepted.
    QCOMPARE(f.credentials.stored, std::optional<QString>(remembered));
    QVERIFY(!f.fileBytes().contains("better2"));

    f.start(); // a later start with remember-me on offers the password now in force
    QVERIFY(f.login().RememberMe()->isOn());
    QCOMPARE(f.login().LoginPassword()->text(), remembered);
}

// Unlike the login input, this one keeps capitals: "Ann" differs from "ann" and is sent. Typing
// the current name exactly counts as nothing to do and closes the panel without a request.
void TestProfileScreens::usernameChange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << "" << "Username is empty." << false << false;
    QTest::newRow("the same name closes") << "ann" << "" << false << false;
    QTest::newRow("another case is another name") << "Ann" << "" << true << true;
    QTest::newRow("new name accepted") << "bob" << "" << true << true;
    QTest::newRow("new name refused") << "carl" << "" << true << false;
}

void TestProfileScreens::usernameChange()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, sent);
    QFETCH(bool, accepted);
    Fixture f;
    f.openProfile();
    f.profile().ChangeUsernameBtnTap(true);
    ChangeUsernamePanel &p = *f.profile().panelChangeUsername();
    // The field starts empty rather than filled with the current name, so an immediate tap on
    // update leads to the empty-name text.
    QCOMPARE(p.inputNewUsername()->text(), QString());
    p.inputNewUsername()->userEdit(typed);
    p.btnUpdate()->click();
    QCOMPARE(p.txtMessage()->text(), message);
    QCOMPARE(f.server.countOf("ChangeUsername"), sent ? 1u : 0u);
    if (!sent) {
        // Two cases end without a request: an empty name keeps the panel open with its text, while
        // an unchanged name closes it. The saved name stays "ann" in both.
        QCOMPARE(p.activeInHierarchy(), !message.isEmpty());
        QCOMPARE(f.saved().Username, QStringLiteral("ann"));
        return;
    }
    QCOMPARE(f.lastJson("ChangeUsername"), R"({"playerId":"p1","newUsername":")" + typed.toStdString() + R"("})");
    f.server.answerLast("ChangeUsername", fakes::Ack(accepted ? Fixture::success(nullptr, "Username changed successfully.")
                                                              : Fixture::failed("Username is already taken.")));
    QVERIFY(f.messageShown());
    // After a refusal every place must still show the old name, so nothing may be written before
    // the answer arrives.
    const QString name = accepted ? typed : QStringLiteral("ann");
    QCOMPARE(p.activeInHierarchy(), !accepted);
    QCOMPARE(f.saved().Username, name);
    QCOMPARE(f.lobby().txtUsername()->text(), name);
    QCOMPARE(f.profile().txtUsername()->text(), name);
    // The file must be written with the change itself and not at some later save, so a restart
    // right afterwards finds the new name.
    QCOMPARE(f.fileContent().Username, name);
}

// The test class is declared in this source file, so the moc output included below is needed for
// its Q_OBJECT code to be compiled.
QTEST_GUILESS_MAIN(TestProfileScreens)
#include "tst_profile_screens.moc"
