// The cashier screens and the purchase history on virtual time against the
// fake server: the deposit form's checks and its payment-page push, the
// withdrawal, the chip transfer and the history rows.
#include <QtTest>

#include "AccountScreensFixture.h"
#include "cashier/CashierTexts.h"

using Fixture = AccountScreensFixture;

namespace {
// Types through userEdit, as a player would. The manual amount is not touched, so a test that
// needs one enters it separately.
void fillDeposit(AddCashpanel &d, const QString &first, const QString &last, const QString &phone,
                 const QString &email)
{
    d.FirstName()->userEdit(first);
    d.lastName()->userEdit(last);
    d.phone()->userEdit(phone);
    d.Email()->userEdit(email);
}
} // namespace

// Qt Test runs each `_data` slot first and then its partner once per row. Every test body builds
// its own Fixture, so no login, form text or emit count carries over from one row to the next.
class TestCashierScreens : public QObject {
    Q_OBJECT

private slots:
    void depositValidation_data();
    void depositValidation();
    void depositRequest_data();
    void depositRequest();
    void paymentPagePush_data();
    void paymentPagePush();
    void paymentPageIgnoredOnceClosed();
    void withdrawal_data();
    void withdrawal();
    void transferValidation_data();
    void transferValidation();
    void transferAnswer_data();
    void transferAnswer();
    void cashHistoryRows();
    void coinHistoryRows();
    void historyRefusedOrMalformed_data();
    void historyRefusedOrMalformed();
};

// An empty `message` marks a form that must be accepted; the test derives the expected number of
// requests from it. The `amount` column matters only in rows where `manual` is true.
void TestCashierScreens::depositValidation_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    const QString ok = QStringLiteral("ann@example.org");
    QTest::newRow("first name empty") << "" << "Lee" << "5550100100" << ok << false << "" << "Name is empty.";
    QTest::newRow("last name empty") << "Ann" << "" << "5550100100" << ok << false << "" << "Last name is empty.";
    QTest::newRow("five digits") << "Ann" << "Lee" << "12345" << ok << false << "" << "Mobile is invalid.";
    QTest::newRow("nine digits") << "Ann" << "Lee" << "123456789" << ok << false << "" << "Mobile is invalid.";
    // Ten digits in one unbroken run are what counts, whatever stands around them: the plus sign
    // here and the words in the next row are accepted. "555 0100100" also has ten digits, but its
    // longest run is seven, so it is refused.
    QTest::newRow("plus and ten digits") << "Ann" << "Lee" << "+5550100100" << ok << false << "" << "";
    QTest::newRow("letters around ten digits") << "Ann" << "Lee" << "tel 5550100100 home" << ok << false << "" << "";
    QTest::newRow("digits split by a blank") << "Ann" << "Lee" << "555 0100100" << ok << false << ""
                                             << "Mobile is invalid.";
    // These rows pin the length of the last part of the address: one letter ("c") and four
    // ("info") are refused, while "co.uk" passes. The address must also reach the end of the
    // input, so a trailing " x" fails.
    QTest::newRow("e-mail with a one-letter ending")
        << "Ann" << "Lee" << "5550100100" << "ann@example.c" << false << "" << "Email is invalid.";
    QTest::newRow("e-mail with a four-letter ending")
        << "Ann" << "Lee" << "5550100100" << "ann@example.info" << false << "" << "Email is invalid.";
    QTest::newRow("e-mail with two short endings")
        << "Ann" << "Lee" << "5550100100" << "ann.lee@example.co.uk" << false << "" << "";
    QTest::newRow("e-mail with text after it")
        << "Ann" << "Lee" << "5550100100" << "ann@example.org x" << false << "" << "Email is invalid.";
    // The earlier rows leave the amount empty too and are not refused for it, because a preset
    // payment does not read that field.
    QTest::newRow("manual amount empty") << "Ann" << "Lee" << "5550100100" << ok << true << ""
                                         << "Invalid Manual Amount add";
    QTest::newRow("manual amount typed") << "Ann" << "Lee" << "5550100100" << ok << true << "75" << "";
}

void TestCashierScreens::depositValidation()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(bool, manual);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    Fixture f;
    f.lobby().OnDepositButtonTap();
    AddCashpanel &d = *f.lobby().DepositPanel();
    QVERIFY(d.activeInHierarchy());
    fillDeposit(d, first, last, phone, email);
    d.manualAmount()->userEdit(amount);
    if (manual)
        d.PayTransactionManual();
    else
        d.PayTransactionFixed(50);
    QCOMPARE(d.txtMessage()->text(), message);
    // A refused form must not reach the server at all, and an accepted one must send exactly one
    // request.
    QCOMPARE(f.server.countOf("CreateTransaction"), message.isEmpty() ? 1u : 0u);
    // The two advances bracket the moment the message goes: at 1.2 s it still stands, at 1.4 s it
    // is gone. In the accepted rows the text is empty throughout.
    f.clock.advance(1.2);
    QCOMPARE(d.txtMessage()->text(), message);
    f.clock.advance(0.2);
    QCOMPARE(d.txtMessage()->text(), QString()); // gone after 1.3 s
}

// `manual` picks the payment method that is called and `accepted` picks the server's answer.
void TestCashierScreens::depositRequest_data()
{
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("preset, accepted") << false << true;
    QTest::newRow("manual, accepted") << true << true;
    QTest::newRow("manual, refused") << true << false;
}

void TestCashierScreens::depositRequest()
{
    QFETCH(bool, manual);
    QFETCH(bool, accepted);
    Fixture f;
    f.lobby().OnDepositButtonTap();
    AddCashpanel &d = *f.lobby().DepositPanel();
    fillDeposit(d, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("+5550100100"),
                QStringLiteral("ann@example.org"));
    // The leading blank is deliberate: it shows that the typed amount is sent as it stands, not
    // trimmed or turned into a number. The preset case has this text in the field as well and must
    // still send 250.
    d.manualAmount()->userEdit(QStringLiteral(" 75"));
    if (manual)
        d.PayTransactionManual();
    else
        d.PayTransactionFixed(250);
    const std::string amount = manual ? " 75" : "250";
    // Comparing the whole text pins the order of the keys, the absence of extra ones and the
    // amount being a string. The phone number keeps its plus sign even though the form's check
    // looks for the digits.
    QCOMPARE(f.lastJson("CreateTransaction"),
             R"({"playerId":"p1","amount":")" + amount +
                 R"(","firstname":"Ann","lastname":"Lee","email":"ann@example.org","phone":"+5550100100","os":"android"})");
    // The loader covers the time between request and answer, and either answer must take it away.
    QVERIFY(f.loaderShown());
    f.server.answerLast("CreateTransaction",
                        fakes::Ack(accepted ? Fixture::success() : Fixture::failed("Amount must be at most 1000000.")));
    QVERIFY(!f.loaderShown());
    // Only a refusal opens the message panel. It also leaves the form filled in, so the player can
    // correct the amount and try again, while acceptance empties it.
    QCOMPARE(f.messageShown(), !accepted);
    QCOMPARE(d.FirstName()->text(), accepted ? QString() : QStringLiteral("Ann"));
    QCOMPARE(d.Email()->text(), accepted ? QString() : QStringLiteral("ann@example.org"));
    QCOMPARE(d.manualAmount()->text(), accepted ? QString() : QStringLiteral(" 75"));
}

// An empty `opened` means that no page may be opened. The logged-in player is p1, and each refused
// row spoils one thing: the player, the scheme, the host, the type of `url` or the shape of the
// payload.
void TestCashierScreens::paymentPagePush_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("opened");
    QTest::newRow("own, http") << R"({"url":"http://127.0.0.1:5000/pay/ab","playerId":"p1"})"
                               << "http://127.0.0.1:5000/pay/ab";
    QTest::newRow("own, https") << R"({"url":"https://pay.example.com/x?o=1","playerId":"p1"})"
                                << "https://pay.example.com/x?o=1";
    QTest::newRow("another player") << R"({"url":"http://127.0.0.1:5000/pay/ab","playerId":"p2"})" << "";
    QTest::newRow("no player") << R"({"url":"http://127.0.0.1:5000/pay/ab"})" << "";
    QTest::newRow("a file address") << R"({"url":"file:///etc/passwd","playerId":"p1"})" << "";
    QTest::newRow("a script address") << R"({"url":"javascript:void","playerId":"p1"})" << "";
    // The scheme and the player are right here, so the missing host alone has to stop it.
    QTest::newRow("no host") << R"({"url":"http://","playerId":"p1"})" << "";
    QTest::newRow("wrong type") << R"({"url":5,"playerId":"p1"})" << "";
    // A bare string is valid JSON, so parsing succeeds and the refusal has to come from the push
    // handler.
    QTest::newRow("not an object") << R"("http://127.0.0.1:5000/pay/ab")" << "";
}

void TestCashierScreens::paymentPagePush()
{
    QFETCH(QString, json);
    QFETCH(QString, opened);
    Fixture f;
    f.lobby().OnDepositButtonTap();
    // Without this check the rows that expect nothing to open would also pass if nobody were
    // listening.
    QCOMPARE(f.server.handlerCount("/", "transactionResponse"), 1u);
    f.server.push("/", "transactionResponse", net::Json::array({net::Json::parse(json.toStdString())}));
    QCOMPARE(f.device.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    // The deposit form stays open whether the page was opened or the push ignored.
    QVERIFY(f.lobby().DepositPanel()->activeInHierarchy());
}

void TestCashierScreens::paymentPageIgnoredOnceClosed()
{
    Fixture f;
    f.lobby().OnDepositButtonTap();
    f.lobby().DepositPanel()->OnCloseButtonTap();
    // Closing the panel has to remove its handler. The push that follows carries the same address
    // and player that open a page while the panel is shown, so only the closing can explain that
    // nothing opens.
    QCOMPARE(f.server.handlerCount("/", "transactionResponse"), 0u);
    f.server.push("/", "transactionResponse",
                  net::Json::array({{{"url", "http://127.0.0.1:5000/pay/ab"}, {"playerId", "p1"}}}));
    QVERIFY(f.device.opened.isEmpty());
    // Shown again: one subscription, not two.
    f.lobby().OnDepositButtonTap();
    QCOMPARE(f.server.handlerCount("/", "transactionResponse"), 1u);
}

// Zero and empty share one message here, unlike the chip transfer, which has a separate text for
// each.
void TestCashierScreens::withdrawal_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("sent");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("an amount") << "25" << true;
}

void TestCashierScreens::withdrawal()
{
    QFETCH(QString, amount);
    QFETCH(bool, sent);
    Fixture f;
    f.lobby().OnWitdrawButtonTap();
    withdrawcashPanel &w = *f.lobby().WithdrawPanel();
    w.Withdrawamount()->userEdit(amount);
    w.WithdrawButtonTap();
    QCOMPARE(f.server.countOf("CreateWithdrawal"), sent ? 1u : 0u);
    if (!sent) {
        QCOMPARE(w.txtMessage()->text(), QStringLiteral("Chips amount is empty."));
        // A single advance of exactly 1.3 s must already clear the message.
        f.clock.advance(1.3);
        QCOMPARE(w.txtMessage()->text(), QString());
        return;
    }
    // The withdrawal sends its amount as a string, "25", where the chip transfer sends a number.
    QCOMPARE(f.lastJson("CreateWithdrawal"), std::string(R"({"playerId":"p1","amount":"25"})"));
    // On success the server's own wording is shown to the player and the amount field is emptied.
    f.server.answerLast("CreateWithdrawal", fakes::Ack(Fixture::success(nullptr, "Withdrawal request received.")));
    QCOMPARE(f.message(), QStringLiteral("Withdrawal request received."));
    QCOMPARE(w.Withdrawamount()->text(), QString());
}

// Each refused row has a single wrong input, so the rows say nothing about which message wins when
// several are wrong. An empty `message` again means that the request is sent.
void TestCashierScreens::transferValidation_data()
{
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("receiver empty") << "" << "10" << "secret1" << "Username is empty.";
    QTest::newRow("amount empty") << "bob" << "" << "secret1" << "Chips amount is empty.";
    QTest::newRow("zero") << "bob" << "0" << "secret1" << "Chips amount should greater than 0";
    QTest::newRow("negative") << "bob" << "-5" << "secret1" << "Chips amount should greater than 0";
    QTest::newRow("not a number") << "bob" << "ten" << "secret1" << "Chips amount should greater than 0";
    // Qt's number parsing reads "inf" as infinity, which is greater than 0, so a plain comparison
    // would let it through.
    QTest::newRow("not a finite number") << "bob" << "inf" << "secret1" << "Chips amount should greater than 0";
    // Five characters, one short of the minimum.
    QTest::newRow("short password") << "bob" << "10" << "secre" << "Password must be at least 6 characters.";
    // "ann" is the name the fixture logs in with.
    QTest::newRow("to oneself") << "ann" << "10" << "secret1" << "You can not transfer chips to yourself.";
    QTest::newRow("valid") << "bob" << "12.5" << "secret1" << "";
}

void TestCashierScreens::transferValidation()
{
    QFETCH(QString, receiver);
    QFETCH(QString, amount);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Fixture f;
    // The transfer button sits on the profile screen, so the account has to be open and its
    // profile answered first.
    f.openProfile();
    f.profile().btnTransferChips()->click();
    TransferChipsPanel &t = *f.profile().transferChipsPanel();
    QVERIFY(t.activeInHierarchy());
    t.inptReceiverId()->userEdit(receiver);
    t.inptAmount()->userEdit(amount);
    t.inptPassword()->userEdit(password);
    t.btnSubmit()->click();
    QCOMPARE(t.txtMessage()->text(), message);
    QCOMPARE(f.server.countOf("TransferChips"), message.isEmpty() ? 1u : 0u);
    // The accepted amount "12.5" goes out as the JSON number 12.5, without quotes.
    if (message.isEmpty())
        QCOMPARE(f.lastJson("TransferChips"),
                 std::string(R"({"playerId":"p1","password":"secret1","receiver":"bob","chips":12.5})"));
    else
        QVERIFY(t.activeInHierarchy()); // the text stays until the next try
}

void TestCashierScreens::transferAnswer_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("transferred") << true;
    QTest::newRow("refused") << false;
}

void TestCashierScreens::transferAnswer()
{
    QFETCH(bool, accepted);
    Fixture f;
    f.openProfile();
    // Opens the transfer panel by calling the profile directly; the validation test goes through
    // the button.
    f.profile().TransferChips(true);
    TransferChipsPanel &t = *f.profile().transferChipsPanel();
    t.inptReceiverId()->userEdit(QStringLiteral("bob"));
    t.inptAmount()->userEdit(QStringLiteral("100"));
    t.inptPassword()->userEdit(QStringLiteral("secret1"));
    t.SubmitButtonTap();
    f.server.answerLast("TransferChips", fakes::Ack(accepted ? Fixture::success(nullptr, "Chips transferred successfully.")
                                                             : Fixture::failed("Receiver not found.")));
    QVERIFY(f.messageShown());
    QVERIFY(!t.activeInHierarchy()); // closed either way
    // openProfile cleared its own request, so a count of 1 is the refresh after a successful
    // transfer. A refusal changes no balance and must not ask again.
    QCOMPARE(f.server.countOf("Playerprofile"), accepted ? 1u : 0u);
    if (!accepted)
        return;
    // The balance after the transfer is 1234.5 - 100 = 1134.5. Both the profile and the lobby must
    // show it, grouped and with two decimals: "1,134.50". This answer leaves out the e-mail and
    // the avatar, and the labels must update all the same.
    f.server.answerLast("Playerprofile",
                        fakes::Ack(Fixture::success({{"playerId", "p1"}, {"username", "ann"}, {"chips", 1134.5}})));
    QCOMPARE(f.profile().txtCoins()->text(), QStringLiteral("Balance : 1,134.50"));
    QCOMPARE(f.lobby().txtChips()->text(), QStringLiteral("1,134.50"));
}

void TestCashierScreens::cashHistoryRows()
{
    Fixture f(true);
    f.openProfile();
    f.account().SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    PurchaseHistoryPanel &h = *f.account().PanelPurchaseHistory();
    // A cash account shows the cash header and hides the chips one; coinHistoryRows checks the
    // reverse.
    QVERIFY(h.CashObjectbar()->activeInHierarchy());
    QVERIFY(!h.ChipsObjectbar()->activeInHierarchy());
    QCOMPARE(f.lastJson("purchaseHistory"), std::string(R"({"playerId":"p1"})"));
    // The third row has a type that is neither deposit nor withdraw, and an amount of zero, to pin
    // what happens outside the usual cases.
    net::Json rows = net::Json::array({{{"orderId", "A1"}, {"date", "2026-12-25 07:40"}, {"type", "deposit"}, {"amount", 1234567}},
                                       {{"orderId", "A2"}, {"date", "2026-12-25 07:41"}, {"type", "withdraw"}, {"amount", 50}},
                                       {{"orderId", "A3"}, {"date", "2026-12-25 07:42"}, {"type", "refund"}, {"amount", 0}}});
    f.server.answerLast("purchaseHistory", fakes::Ack(Fixture::success(rows)));
    QVERIFY(!f.loaderShown());
    QCOMPARE(h.cashRowList()->count(), 3);
    // Whole amounts are grouped without decimals, so 1234567 reads "1,234,567", and zero is left
    // blank. The refund takes the deposit colour: only a withdrawal is coloured differently.
    const struct {
        const char *id, *amount;
        QColor color;
    } expected[] = {{"A1", "1,234,567", cashpurchaseHistory::DepositColor},
                    {"A2", "50", cashpurchaseHistory::WithdrawColor},
                    {"A3", "", cashpurchaseHistory::DepositColor}};
    for (int i = 0; i < 3; ++i) {
        cashpurchaseHistory *row = h.cashRowList()->at(i);
        QCOMPARE(row->orderId()->text(), QString::fromLatin1(expected[i].id));
        QCOMPARE(row->Amount()->text(), QString::fromLatin1(expected[i].amount));
        // All four labels of a row share its colour.
        for (ui::Text *label : {row->orderId(), row->Date(), row->Type(), row->Amount()})
            QCOMPARE(label->color(), expected[i].color);
    }
    QCOMPARE(h.cashRowList()->at(1)->Type()->text(), QStringLiteral("withdraw"));
    // Leaving the tab destroys the rows; coming back asks again.
    f.account().SelectedOptionButtonTap(MyAccountPanel::ProfileTab);
    QCOMPARE(h.cashRowList()->count(), 0);
    // Drops the first history request, so the count below covers only the one made on returning to
    // the tab.
    f.server.clearEmits();
    f.account().SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    QCOMPARE(f.server.countOf("purchaseHistory"), 1u);
}

void TestCashierScreens::coinHistoryRows()
{
    // Logging in with `isCash` false is what selects the coin history.
    Fixture f(false);
    f.openProfile();
    f.account().SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    PurchaseHistoryPanel &h = *f.account().PanelPurchaseHistory();
    QVERIFY(h.ChipsObjectbar()->activeInHierarchy());
    QVERIFY(!h.CashObjectbar()->activeInHierarchy());
    f.server.answerLast("purchaseHistory",
                        fakes::Ack(Fixture::success(net::Json::array(
                            {{{"date", "2026-12-24"}, {"coins", 250000}, {"amount", 4.99}},
                             {{"date", "2026-12-25"}, {"coins", 0}, {"amount", 1234.5}}}))));
    QCOMPARE(h.coinRowList()->count(), 2);
    QCOMPARE(h.coinRowList()->at(0)->Date()->text(), QStringLiteral("2026-12-24"));
    // Coins are shown with two decimals even when whole: 250000 reads "250,000.00". Zero is
    // written out as "0.00" in the next row, where the cash history leaves it blank.
    QCOMPARE(h.coinRowList()->at(0)->TOtalCoins()->text(), QStringLiteral("250,000.00"));
    QCOMPARE(h.coinRowList()->at(0)->Amount()->text(), QStringLiteral("4.99"));
    QCOMPARE(h.coinRowList()->at(1)->TOtalCoins()->text(), QStringLiteral("0.00"));
    QCOMPARE(h.coinRowList()->at(1)->Amount()->text(), QStringLiteral("1,234.50"));
    // The answer fills one list only; the cash rows stay empty on a coin account.
    QCOMPARE(h.cashRowList()->count(), 0);
}

// A refusal passes the server's own message on to the player, while an answer that cannot be read
// gets one general text whatever is wrong with it.
void TestCashierScreens::historyRefusedOrMalformed_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << R"({"status":"failed","message":"Please log in first.","statusCode":"401"})"
                             << "Please log in first.";
    // `orderId` is a number where a string is expected; the other fields of the row are well
    // formed.
    QTest::newRow("rows of the wrong type")
        << R"({"status":"success","result":[{"orderId":1,"date":"d","type":"deposit","amount":5}],"message":"ok"})"
        << "Something went wrong.";
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so it must be refused
    // rather than wrapped to a wrong amount.
    QTest::newRow("amount past 32 bits")
        << R"({"status":"success","result":[{"orderId":"A","date":"d","type":"deposit","amount":5000000000}],"message":"ok"})"
        << "Something went wrong.";
    QTest::newRow("result not a list") << R"({"status":"success","result":{"a":1},"message":"ok"})"
                                       << "Something went wrong.";
}

void TestCashierScreens::historyRefusedOrMalformed()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    Fixture f(true);
    f.openProfile();
    f.account().SelectedOptionButtonTap(MyAccountPanel::PurchaseHistoryTab);
    f.server.answerLast("purchaseHistory", fakes::Ack(net::Json::parse(answer.toStdString())));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), message);
    // A bad answer must leave no rows behind, and it has to take the loader away just as a good
    // one does.
    QCOMPARE(f.account().PanelPurchaseHistory()->cashRowList()->count(), 0);
    QVERIFY(!f.loaderShown());
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestCashierScreens)
#include "tst_cashier_screens.moc"
