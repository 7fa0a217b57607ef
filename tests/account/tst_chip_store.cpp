// The chip store on virtual time against the fake server and a fake store:
// the package rows, the purchase, and the verification that keeps every
// completed purchase until the server has credited it, across a lost
// connection and a restart.
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>

#include "support/LogCapture.h"

#include "AccountScreensFixture.h"
#include "account/store/ChipStorePanel.h"
#include "account/store/IAPVerifier.h"
#include "account/store/PendingPurchases.h"
#include "shell/platform/DevelopmentStore.h"

namespace {

// A payload field as text or number (empty or -1 when of another type).
QString text(const net::Json &j)
{
    // A payload field of another type gives an empty string instead of the exception that get
    // would throw, so a wrong type shows up as a failed comparison in the test.
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
}
int integer(const net::Json &j)
{
    // Only JSON integers pass: 1500 gives 1500, but 1500.0 or "1500" gives -1. A check against
    // 1500 therefore also pins the type that was sent.
    return j.is_number_integer() ? j.get<int>() : -1;
}

// Three parts joined by dots. Tests compare the whole text to show that it travels unchanged, and
// the restart test also looks for the last part alone in the log.
const QString kReceipt = QStringLiteral("DEVSTORE1.eyJwcm9kdWN0SWQiOiJzbWFsbCJ9.c2lnbmVkLWJ5LXRoZS1zdG9yZQ");

// One entry of the AvailableInAppPurchase answer. The price is a whole number, 99 for the row the
// store sells at $0.99, while the price a row shows comes from the store.
net::Json package(const std::string &id, int price, int chips)
{
    // The two ids differ on purpose: "small" gets the _id "xsmall", so code that took the wrong
    // one would find no product in the store.
    return {{"created", "2026-01-01"}, {"_id", "x" + id}, {"in_app_purchase_id", id}, {"title", "t"},
            {"price", price},          {"chips", chips},  {"status", "active"}};
}

// A coin account logged in, in the lobby, with the store's products.
struct StoreFixture : AccountScreensFixture {
    // False selects a coin account; the tests that log in again after a restart pass the same
    // value to logIn.
    StoreFixture() : AccountScreensFixture(false)
    {
        // The product ids match the default packages in openStore. A test that wants a package the
        // store does not know uses "vault", which is absent here.
        store.products = {fakes::FakeStore::Product(QStringLiteral("small"), QStringLiteral("$0.99")),
                          fakes::FakeStore::Product(QStringLiteral("large"), QStringLiteral("$9.99"), 9.99)};
    }

    // Looked up through ui on each call, as is the verifier below, so a test can go on using both
    // after f.start(true) without holding a reference from the earlier run.
    ChipStorePanel &panel() const { return *ui->chipStorePanel(); }
    IAPVerifier &verifier() const { return *ui->iapVerifier(); }

    // Opens the store, answers its list and lets the store report.
    void openStore(const net::Json &packages = net::Json::array({package("small", 99, 1500), package("large", 999, 75000)}))
    {
        // The order matters: the tap sends the list request, answerLast needs that request to
        // answer, and the store can only report on products once the list has told the panel which
        // ids to ask for. Rows exist after the third step.
        ui->InappButtonTap();
        server.answerLast("AvailableInAppPurchase", fakes::Ack(success(packages)));
        store.reportInitialized();
    }

    // Each row as chips and price joined by a bar, such as "1500|Buy $0.99", in the order shown.
    // One comparison thus covers the count, the order and both labels.
    QStringList rowTexts() const
    {
        QStringList out;
        for (IAPTab *row : panel().iapTabs()->rows())
            out << row->chipsText()->text() + u'|' + row->priceText()->text();
        return out;
    }

    // The total is the whole new balance, not the amount added. An account with 1234.5 that gets a
    // total of 1500 ends at 1500, not at 2734.5.
    net::Json verifyAnswer(double total, const std::string &message = "Chips added to your balance.")
    {
        return fakes::Ack(success({{"totalChips", total}}, message));
    }

    // Counts the requests of the current run: after f.start(true) the tests expect it to begin at
    // 0 again.
    std::size_t verifications() const { return server.countOf("VerifyInApp"); }
    // Reads the file afresh on each call. A file that cannot be opened gives an empty array, so a
    // check that an id is not contained also holds when there is no file at all.
    QByteArray pendingFile() const
    {
        QFile file(dir.path() + u'/' + PendingPurchases::FileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

// Each slot that needs the app builds its own fixture as a local, so no state passes from one test
// to the next and the slots can run alone or in another order. A slot ending in _data fills the
// table for the slot of the same name, which Qt Test then runs once for each row.
class ChipStoreTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowThePackagesAndTheStorePrices_data();
    void rowsFollowThePackagesAndTheStorePrices();
    void packageListWithoutPackagesLeavesTheLoader_data();
    void packageListWithoutPackagesLeavesTheLoader();
    void rowsGoWhenHiddenAndComeBackFresh();
    void buyProductIdChecksBeforeBuying_data();
    void buyProductIdChecksBeforeBuying();
    void restoreIsNotSupportedHere();
    void onePanelOnly();
    void buyChipsButtonForCoinAccounts_data();
    void buyChipsButtonForCoinAccounts();

    void twoRowsWithOneProductBothVerify();
    void offlinePurchaseVerifiedWhenBackWithThePanelClosed();
    void answerLostWithTheConnectionIsAskedAgainAndCountedOnce();
    void pendingPurchaseSurvivesARestartAndIsVerifiedOnce();
    void pendingPurchaseWaitsForItsBuyer();
    void answersThatDoNotCreditLeaveThePurchasePending_data();
    void answersThatDoNotCreditLeaveThePurchasePending();
    void failedPurchaseIsLoggedOnly();
    void unreadablePendingFileIsSetAsideNotOverwritten();
    void backKeyClosesTheStoreBeforeTheLobby();
    void catalogueAnswerRead_data();
    void catalogueAnswerRead();
};

void ChipStoreTest::rowsFollowThePackagesAndTheStorePrices_data()
{
    // Column names and types must match the QFETCH lines of the test, since Qt looks them up by
    // name at run time and not at compile time.
    QTest::addColumn<QString>("packages");
    QTest::addColumn<QStringList>("initialisedWith");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("chips as a plain integer, the store's price")
        << R"([{"in_app_purchase_id":"small","price":99,"chips":1500},{"in_app_purchase_id":"large","price":999,"chips":75000}])"
        << QStringList{"small", "large"} << QStringList{"1500|Buy $0.99", "75000|Buy $9.99"};
    // The id "vault" is still passed to the store, as only the store can tell that it has no such
    // product. The row is dropped afterwards, when the store reports without a price for it.
    QTest::newRow("a package without a store price is left out")
        << R"([{"in_app_purchase_id":"vault","price":4999,"chips":500000},{"in_app_purchase_id":"small","price":99,"chips":1500}])"
        << QStringList{"vault", "small"} << QStringList{"1500|Buy $0.99"};
    // The id is asked for once although two packages carry it, and both rows take their price from
    // that one product while keeping their own chips, 1500 and 2000.
    QTest::newRow("two packages of one product: one id for the store, two rows")
        << R"([{"in_app_purchase_id":"small","price":99,"chips":1500},{"in_app_purchase_id":"small","price":99,"chips":2000}])"
        << QStringList{"small"} << QStringList{"1500|Buy $0.99", "2000|Buy $0.99"};
}

void ChipStoreTest::rowsFollowThePackagesAndTheStorePrices()
{
    QFETCH(QString, packages);
    QFETCH(QStringList, initialisedWith);
    QFETCH(QStringList, rows);
    StoreFixture f;
    f.ui->InappButtonTap();
    QVERIFY(f.loaderShown());
    QCOMPARE(f.lastJson("AvailableInAppPurchase"), R"({"playerId":"p1"})");
    f.server.answerLast("AvailableInAppPurchase", fakes::Ack(f.success(net::Json::parse(packages.toStdString()))));
    // A list of lists: one inner list for each initialisation. Comparing with a single inner list
    // proves both the ids and that the store was initialised exactly once.
    QCOMPARE(f.store.initializedWith, QList<QStringList>{initialisedWith});
    QVERIFY(!f.panel().IsInitialized());
    QCOMPARE(f.panel().iapTabs()->count(), 0); // rows only once the store has answered
    f.store.reportInitialized();
    QVERIFY(f.panel().IsInitialized());
    QVERIFY(!f.loaderShown());
    QCOMPARE(f.rowTexts(), rows);
}

void ChipStoreTest::packageListWithoutPackagesLeavesTheLoader_data()
{
    QTest::addColumn<QString>("answer");
    // These rows hold the complete answer, outer array included, so the test passes them on as
    // parsed, without fakes::Ack around them.
    QTest::newRow("not an object") << R"(["nonsense"])";
    QTest::newRow("result of the wrong type") << R"([{"status":"success","result":{"a":1},"message":"m"}])";
    QTest::newRow("a package of the wrong type") << R"([{"status":"success","result":[{"chips":"many"}],"message":"m"}])";
    QTest::newRow("a failure") << R"([{"status":"failed","message":"no","statusCode":"500"}])";
    // A well-formed success with nothing in it ends like a broken answer: there is no id to give
    // to the store, so the store is not initialised.
    QTest::newRow("an empty list") << R"([{"status":"success","result":[],"message":"m"}])";
}

void ChipStoreTest::packageListWithoutPackagesLeavesTheLoader()
{
    QFETCH(QString, answer);
    StoreFixture f;
    f.ui->InappButtonTap();
    f.server.answerLast("AvailableInAppPurchase", net::Json::parse(answer.toStdString()));
    QCOMPARE(f.panel().iapTabs()->count(), 0);
    QVERIFY(f.store.initializedWith.isEmpty());
    // Nothing in such an answer takes the loader away. It stays until the watchdog time has passed
    // on the virtual clock, and only then is it replaced by the connection message.
    QVERIFY(f.loaderShown());
    f.clock.advance(UIManager::kWatchdogSeconds);
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), u"Internet Connection is Low Or Server TimerOut");
}

void ChipStoreTest::rowsGoWhenHiddenAndComeBackFresh()
{
    StoreFixture f;
    f.openStore();
    QCOMPARE(f.panel().iapTabs()->count(), 2);
    f.panel().OnCloseButtonClicked();
    QVERIFY(!f.panel().activeSelf());
    QCOMPARE(f.panel().iapTabs()->count(), 0);
    // Checked besides the row count because the nodes must be gone from the parent too; nodes left
    // behind would stand beside the new rows at the next opening.
    QCOMPARE(f.panel().iapTabsParent()->childNodes().size(), std::size_t(0));
    // Shown again: a fresh list and a fresh initialisation.
    f.openStore(net::Json::array({package("large", 999, 75000)}));
    // The fixture's store records one entry for each opening, so 2 shows that the second opening
    // did not reuse the first result. The shorter second list then leaves one row, with nothing
    // from the first.
    QCOMPARE(f.store.initializedWith.size(), 2);
    QCOMPARE(f.rowTexts(), QStringList{"75000|Buy $9.99"});
}

void ChipStoreTest::buyProductIdChecksBeforeBuying_data()
{
    QTest::addColumn<bool>("initialised");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("bought");
    QTest::newRow("before the store has answered") << false << "small" << true << ChipStorePanel::NotInitializedLine << false;
    QTest::newRow("a product the store does not have") << true << "vault" << true << ChipStorePanel::NotFoundLine << false;
    // The product is known to the store but marked as not available, and gives the same line as an
    // unknown one.
    QTest::newRow("a product not available for purchase") << true << "small" << false << ChipStorePanel::NotFoundLine << false;
    QTest::newRow("a product on sale") << true << "small" << true << QString() << true;
}

void ChipStoreTest::buyProductIdChecksBeforeBuying()
{
    QFETCH(bool, initialised);
    QFETCH(QString, productId);
    QFETCH(bool, available);
    QFETCH(QString, line);
    QFETCH(bool, bought);
    StoreFixture f;
    // Set before the store reports, so that the panel meets the product in this state from the
    // start. Index 0 is "small".
    f.store.products[0].availableToPurchase = available;
    f.ui->InappButtonTap();
    f.server.answerLast("AvailableInAppPurchase", fakes::Ack(f.success(net::Json::array({package("small", 99, 1500)}))));
    if (initialised)
        f.store.reportInitialized();
    // Created after the opening steps, so the counts below cover what BuyProductID logs and not
    // the lines written while the store was opened.
    LogCapture log;
    f.panel().BuyProductID(productId);
    if (!line.isEmpty())
        QCOMPARE(LogCapture::count(line), 1);
    // Both refusal lines are added up, so a row that expects one line fails if the other is logged
    // as well, and the successful purchase must log neither.
    QCOMPARE(LogCapture::count(ChipStorePanel::NotInitializedLine) + LogCapture::count(ChipStorePanel::NotFoundLine),
             line.isEmpty() ? 0 : 1);
    QCOMPARE(f.store.purchases.size(), bought ? 1 : 0);
    if (bought) {
        QCOMPARE(f.store.purchases[0].first, productId);
        QCOMPARE(f.store.purchases[0].second, u"p1"); // the receipt is tied to the buyer
    }
}

void ChipStoreTest::restoreIsNotSupportedHere()
{
    StoreFixture f;
    f.openStore();
    LogCapture log;
    f.panel().btnRestore()->click();
    // The line ends with the name of the platform, here "TestPlatform", so the whole text is
    // matched and not just its fixed part.
    QCOMPARE(LogCapture::count(ChipStorePanel::RestoreLine + QStringLiteral("TestPlatform")), 1);
    QVERIFY(f.store.purchases.isEmpty());
}

void ChipStoreTest::onePanelOnly()
{
    StoreFixture f;
    QCOMPARE(ChipStorePanel::instance(), f.ui->chipStorePanel());
    // The second panel gives way to the first one. The QPointer turns null when the object is
    // destroyed, which lets the test see the deletion without touching freed memory.
    QPointer<ChipStorePanel> second = new ChipStorePanel(*f.ui, f.ui->mainNode());
    // A deferred delete normally waits for the event loop, which does not run inside a test
    // function. Sending these events by hand carries it out now; without this line the pointer
    // would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());
    QCOMPARE(ChipStorePanel::instance(), f.ui->chipStorePanel());
    // The first one still works and still hears the store.
    f.openStore();
    QCOMPARE(f.panel().iapTabs()->count(), 2);
}

void ChipStoreTest::buyChipsButtonForCoinAccounts_data()
{
    QTest::addColumn<bool>("cash");
    QTest::newRow("coin account") << false;
    QTest::newRow("cash account") << true;
}

void ChipStoreTest::buyChipsButtonForCoinAccounts()
{
    QFETCH(bool, cash);
    AccountScreensFixture f(cash);
    // The lobby is closed and opened again so that its buttons are checked as they stand after an
    // opening with this kind of account.
    MyExtension::Close(f.ui->LobbyScreeen);
    MyExtension::Open(f.ui->LobbyScreeen);
    QCOMPARE(f.lobby().btnBuyChips()->activeInHierarchy(), !cash);
    QCOMPARE(f.lobby().btnDeposit()->activeInHierarchy(), cash);
    if (!cash) {
        f.lobby().btnBuyChips()->click();
        QVERIFY(f.ui->chipStorePanel()->activeInHierarchy());
        QCOMPARE(f.server.countOf("AvailableInAppPurchase"), std::size_t(1));
    }
}

void ChipStoreTest::twoRowsWithOneProductBothVerify()
{
    StoreFixture f;
    f.openStore(net::Json::array({package("small", 99, 1500), package("small", 99, 2000)}));
    // The second row is bought, yet the store reports only a product id. Since "small" matches
    // both rows, the completed purchase leads to two verifications, one with 1500 chips and one
    // with 2000.
    f.panel().iapTabs()->at(1)->btnPurchase()->click();
    QCOMPARE(f.store.purchases.size(), 1);
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-1"), kReceipt);
    QCOMPARE(f.verifier().pending().all().size(), 2);
    QCOMPARE(f.verifications(), std::size_t(0)); // a second's wait first
    f.clock.advance(IAPVerifier::WaitSeconds);
    QCOMPARE(f.verifications(), std::size_t(2));
    // The two requests are the last two emitted, in row order. With 10 emits in all, the first
    // would be at index 8 and the second at index 9.
    const fakes::Emitted *first = f.server.emitAt(f.server.emitCount() - 2);
    const fakes::Emitted *second = f.server.lastEmit();
    for (const fakes::Emitted *e : {first, second}) {
        QCOMPARE(text(e->argument["receipt"]), kReceipt); // unchanged
        QCOMPARE(text(e->argument["transactionID"]), u"DEV-1");
        QCOMPARE(text(e->argument["localizedPriceString"]), u"$0.99");
        QCOMPARE(text(e->argument["playerId"]), u"p1");
    }
    QCOMPARE(integer(first->argument["chips"]), 1500);
    QCOMPARE(integer(second->argument["chips"]), 2000);
    // Answered by index, because answerLast would take the second request. The test needs the
    // first one settled while the second is still open.
    f.server.answer(f.server.emitCount() - 2, f.verifyAnswer(1500));
    // The store transaction stays open while one of its verifications waits.
    QVERIFY(f.store.confirmed.isEmpty());
    f.server.answerLast("VerifyInApp", f.verifyAnswer(1500, "This purchase has already been credited."));
    // Both entries share the transaction "DEV-1", and the store hears of it once, after the second
    // answer. Confirming at the first answer would close a transaction that still has a
    // verification to come.
    QCOMPARE(f.store.confirmed, QStringList{"DEV-1"});
    QVERIFY(f.verifier().pending().all().isEmpty());
    QCOMPARE(f.message(), u"This purchase has already been credited.");
}

void ChipStoreTest::offlinePurchaseVerifiedWhenBackWithThePanelClosed()
{
    StoreFixture f;
    f.openStore();
    f.panel().BuyProductID(QStringLiteral("small"));
    // The connection drops between the purchase and its completion, so the purchase has to be
    // stored before anything can be sent.
    f.server.raiseDisconnect();
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-2"), kReceipt);
    // Closing the panel removes its rows. The verification sent later must therefore take its 1500
    // chips from the pending entry and not from a row.
    f.panel().OnCloseButtonClicked();
    f.clock.advance(10);
    QCOMPARE(f.verifications(), std::size_t(0));
    QVERIFY(f.pendingFile().contains("DEV-2")); // kept on disk meanwhile
    f.server.raiseConnect();
    // The wait applies after the connection returns as well, so the clock has to move before a
    // request is expected.
    f.clock.advance(IAPVerifier::WaitSeconds);
    QCOMPARE(f.verifications(), std::size_t(1));
    QCOMPARE(integer(f.server.lastEmit("VerifyInApp")->argument["chips"]), 1500);
    // The account starts at 1234.5. The answer's total replaces that balance in the saved data and
    // on each screen checked below.
    f.server.answerLast("VerifyInApp", f.verifyAnswer(1500));
    // The new balance everywhere: separators and two decimals.
    QCOMPARE(f.saved().chips, 1500.0);
    QCOMPARE(f.lobby().txtChips()->text(), u"1,500.00");
    QCOMPARE(f.profile().txtCoins()->text(), u"Balance : 1,500.00");
    QCOMPARE(f.ui->GameSelectionScreen->txtChips()->text(), u"1,500.00");
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), u"Chips added to your balance.");
    QCOMPARE(f.store.confirmed, QStringList{"DEV-2"});
    QVERIFY(!f.pendingFile().contains("DEV-2"));
    // Long past the wait: a credited purchase must have no timer left that would send it again.
    f.clock.advance(30);
    QCOMPARE(f.verifications(), std::size_t(1));
}

void ChipStoreTest::answerLostWithTheConnectionIsAskedAgainAndCountedOnce()
{
    StoreFixture f;
    f.openStore();
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-3"), kReceipt);
    f.clock.advance(IAPVerifier::WaitSeconds);
    QCOMPARE(f.verifications(), std::size_t(1));
    // The index is taken while the verification is still the last request. After the reconnection
    // answerLast would reach the newer one, and the late answer below must go to this one.
    const std::size_t lost = f.server.emitCount() - 1;
    f.server.raiseDisconnect(); // the answer never comes on this connection
    f.clock.advance(3);
    QCOMPARE(f.verifications(), std::size_t(1));
    f.server.raiseConnect();
    f.clock.advance(IAPVerifier::WaitSeconds);
    // The request without an answer counts as not settled, so the purchase is sent a second time;
    // it stays at one request while the connection is down.
    QCOMPARE(f.verifications(), std::size_t(2));
    f.server.answerLast("VerifyInApp", f.verifyAnswer(1500));
    QCOMPARE(f.lobby().txtChips()->text(), u"1,500.00");
    // A late answer to the first request changes nothing.
    f.ui->HidePopup();
    // The total of 99999 differs from the credited 1500, so a late answer that was still applied
    // would show in the saved balance.
    f.server.answer(lost, f.verifyAnswer(99999));
    QCOMPARE(f.saved().chips, 1500.0);
    QVERIFY(!f.messageShown());
    QCOMPARE(f.store.confirmed, QStringList{"DEV-3"});
    f.clock.advance(30);
    QCOMPARE(f.verifications(), std::size_t(2));
}

void ChipStoreTest::pendingPurchaseSurvivesARestartAndIsVerifiedOnce()
{
    StoreFixture f;
    f.openStore();
    {
        // The capture spans both the purchase and the restart, so the check covers writing the
        // pending file as well as reading it back.
        LogCapture log;
        f.store.completePurchase(QStringLiteral("large"), QStringLiteral("DEV-4"), kReceipt);
        // Closed before the second's wait is over: nothing was sent.
        f.start(true);
        QCOMPARE(LogCapture::count(kReceipt), 0);
        // The last part is searched for on its own too, since a log line with a shortened or split
        // receipt would pass the check for the whole text.
        QCOMPARE(LogCapture::count(QStringLiteral("c2lnbmVkLWJ5LXRoZS1zdG9yZQ")), 0);
    }
    QCOMPARE(f.verifications(), std::size_t(0));
    QCOMPARE(f.verifier().pending().all().size(), 1);
    // The file holds the receipt, so the owner can read it and other users of the device cannot.
    QVERIFY(QFile(f.dir.path() + u'/' + PendingPurchases::FileName).permissions() & QFileDevice::ReadOwner);
    QVERIFY(!(QFile(f.dir.path() + u'/' + PendingPurchases::FileName).permissions() & QFileDevice::ReadOther));
    f.clock.advance(5);
    QCOMPARE(f.verifications(), std::size_t(0)); // connected, but nobody logged in
    // The verification needs a connection and a logged-in player. The restart gives the first, and
    // the wait leads to a request only after this login.
    f.logIn(false);
    f.clock.advance(IAPVerifier::WaitSeconds);
    QCOMPARE(f.verifications(), std::size_t(1));
    // The store panel was not opened in this run, so no package list or store price has been
    // loaded. The price, chips and price text checked here can only come from the entry kept on
    // disk.
    const net::Json &sent = f.server.lastEmit("VerifyInApp")->argument;
    QCOMPARE(text(sent["receipt"]), kReceipt);
    QCOMPARE(text(sent["transactionID"]), u"DEV-4");
    QCOMPARE(integer(sent["price"]), 999);
    QCOMPARE(integer(sent["chips"]), 75000);
    QCOMPARE(text(sent["localizedPriceString"]), u"$9.99");
    f.server.answerLast("VerifyInApp", f.verifyAnswer(76234.5));
    QCOMPARE(f.lobby().txtChips()->text(), u"76,234.50");
    QCOMPARE(f.store.confirmed, QStringList{"DEV-4"});
    // Started again: nothing is pending, nothing is sent.
    f.start(true);
    f.logIn(false);
    f.clock.advance(10);
    QCOMPARE(f.verifications(), std::size_t(0));
    QVERIFY(f.verifier().pending().all().isEmpty());
}

void ChipStoreTest::pendingPurchaseWaitsForItsBuyer()
{
    StoreFixture f;
    f.openStore();
    // Bought by p1, the player of the fixture's first login. The entry has to keep that id,
    // because after the restart it is the only link to the buyer.
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-5"), kReceipt);
    f.start(true);
    // Another player logs in on this device: the purchase is not theirs to send.
    f.login().LoginUsername()->userEdit(QStringLiteral("bob"));
    f.login().LoginPassword()->userEdit(QStringLiteral("secret2"));
    f.login().btnLogin()->click();
    // The login itself succeeds, with playerId "p2". Connection and login are thus both present,
    // and the different id is the one thing that holds the purchase back.
    f.server.answerLast("LoginPlayer", fakes::Ack(f.success({{"username", "bob"}, {"playerId", "p2"}, {"id", "p2"},
                                                              {"chips", 10.0}, {"isCash", false}})));
    f.clock.advance(10);
    QCOMPARE(f.verifications(), std::size_t(0));
    // Waiting does not discard the entry: it stays for the time when its buyer logs in here again.
    QCOMPARE(f.verifier().pending().all().size(), 1);
}

void ChipStoreTest::answersThatDoNotCreditLeaveThePurchasePending_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("not an object") << R"([42])" << "Something went wrong.";
    QTest::newRow("no answer element") << R"([])" << "Something went wrong.";
    // The status says success, but "lots" is not a number, so the answer counts as unreadable: the
    // general message is shown in place of "Chips added".
    QTest::newRow("a result of the wrong type")
        << R"([{"status":"success","result":{"totalChips":"lots"},"message":"Chips added"}])" << "Something went wrong.";
    QTest::newRow("a refusal") << R"([{"status":"failed","message":"The purchase receipt could not be verified.","statusCode":"402"}])"
                               << "The purchase receipt could not be verified.";
    // The answer is readable, so its own message is shown, but without a total nothing is credited
    // and the purchase stays pending.
    QTest::newRow("a success without a result") << R"([{"status":"success","message":"Thanks"}])" << "Thanks";
}

void ChipStoreTest::answersThatDoNotCreditLeaveThePurchasePending()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    StoreFixture f;
    f.openStore();
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-6"), kReceipt);
    f.clock.advance(IAPVerifier::WaitSeconds);
    f.server.answerLast("VerifyInApp", net::Json::parse(answer.toStdString()));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), message);
    // 1234.5 is the balance from before the purchase. The saved value and the label are both
    // checked, as the two could drift apart.
    QCOMPARE(f.saved().chips, 1234.5);
    QCOMPARE(f.lobby().txtChips()->text(), u"1,234.50");
    // The entry and the store transaction stay open together. If the transaction were confirmed
    // here, the purchase would be closed in the store without having been credited.
    QVERIFY(f.store.confirmed.isEmpty());
    QVERIFY(f.pendingFile().contains("DEV-6"));
    // Not again in this run; once more at the next start.
    f.clock.advance(30);
    QCOMPARE(f.verifications(), std::size_t(1));
    f.start(true);
    f.logIn(false);
    f.clock.advance(IAPVerifier::WaitSeconds);
    // The count began at 0 with the restart, so this 1 is a new request and not the one from the
    // earlier run.
    QCOMPARE(f.verifications(), std::size_t(1));
    QCOMPARE(text(f.server.lastEmit("VerifyInApp")->argument["transactionID"]), u"DEV-6");
}

void ChipStoreTest::failedPurchaseIsLoggedOnly()
{
    StoreFixture f;
    f.openStore(net::Json::array({package("small", 99, 1500), package("small", 99, 2000)}));
    LogCapture log;
    f.store.failPurchase(QStringLiteral("small"), QStringLiteral("UserCancelled"));
    // The failure names only the product, so it reaches both rows of "small", as a completed
    // purchase does.
    QCOMPARE(LogCapture::count(QStringLiteral("UserCancelled")), 2); // one line per matching row
    QVERIFY(!f.messageShown());
    f.clock.advance(5);
    QCOMPARE(f.verifications(), std::size_t(0));
    QVERIFY(f.verifier().pending().all().isEmpty());
}

void ChipStoreTest::unreadablePendingFileIsSetAsideNotOverwritten()
{
    StoreFixture f;
    const QString path = f.dir.path() + u'/' + PendingPurchases::FileName;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The text breaks off inside a string, as after an interrupted write, so it does not parse
        // as JSON although the start of a purchase can be seen in it.
        file.write("{\"purchases\": [{\"serial\": \"1\", \"receipt\": \"DEVSTORE1.cut");
    }
    // The pending file is read at the start, so the app is started again after the file has been
    // put in place.
    f.start(true);
    QVERIFY(f.verifier().pending().all().isEmpty());
    // The end of the name varies, hence the wildcard. Exactly one match shows that the file was
    // set aside once.
    const QStringList aside = QDir(f.dir.path()).entryList(QStringList{PendingPurchases::FileName + QStringLiteral(".unreadable-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(f.dir.path() + u'/' + aside[0]);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The old content is still there byte for byte at the break, so a receipt in it is not lost
    // when the next purchase writes a new file.
    QVERIFY(kept.readAll().contains("DEVSTORE1.cut"));
    // A new purchase is kept in a new file.
    f.logIn(false);
    f.openStore();
    f.store.completePurchase(QStringLiteral("small"), QStringLiteral("DEV-7"), kReceipt);
    QVERIFY(f.pendingFile().contains("DEV-7"));
}

void ChipStoreTest::backKeyClosesTheStoreBeforeTheLobby()
{
    StoreFixture f;
    // Set before the store opens. The dialog stands above the panel, which stands above the lobby,
    // and each press of the back key must close only the topmost of them.
    f.store.withDialog = true;
    f.openStore();
    // The store's own dialog first: answered "Cancel".
    QList<bool> answers;
    // The callback collects each answer in a list, so the comparison below shows both that the
    // answer was false and that it came exactly once.
    f.store.dialogNode.Ask(QStringLiteral("Stack"), QString(), QStringLiteral("$0.99"), [&answers](bool buy) { answers << buy; });
    f.ui->BackKeyPressed();
    QCOMPARE(answers, QList<bool>{false});
    QVERIFY(!f.store.dialogNode.activeSelf());
    QVERIFY(f.panel().activeSelf());
    f.ui->BackKeyPressed();
    QVERIFY(!f.panel().activeSelf());
    QVERIFY(f.lobby().activeInHierarchy()); // the lobby stays; the next press is its own
}

void ChipStoreTest::catalogueAnswerRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QStringList>("products"); // id|price text|price
    // The body lists b, a, c and the request was for a, b. The result is b, a: c is dropped and
    // the order of the body wins over the order asked for.
    QTest::newRow("the products asked for, in the catalogue's order")
        << QByteArray(R"({"products":[{"id":"b","price":4.99,"priceString":"$4.99","currency":"USD","title":"B"},)"
                      R"({"id":"a","price":0.99,"priceString":"$0.99"},{"id":"c","price":1,"priceString":"$1"}]})")
        << QStringList{"a", "b"} << true << QStringList{"b|$4.99|4.99", "a|$0.99|0.99"};
    // Of the four entries the first has no price, the second no id and the third is no object at
    // all. They are skipped one by one, and b is still read.
    QTest::newRow("a product without a price or an id is left out")
        << QByteArray(R"({"products":[{"id":"a","priceString":"$0.99"},{"price":1},"x",{"id":"b","price":2,"priceString":"2"}]})")
        << QStringList{"a", "b"} << true << QStringList{"b|2|2"};
    // An empty list is a readable answer with no products, unlike the rows below, where the result
    // holds no value at all.
    QTest::newRow("no products") << QByteArray(R"({"products":[]})") << QStringList{"a"} << true << QStringList{};
    QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{"a"} << false << QStringList{};
    QTest::newRow("no product list") << QByteArray(R"({"products":{"a":1}})") << QStringList{"a"} << false << QStringList{};
    QTest::newRow("an array") << QByteArray(R"([{"id":"a","price":1}])") << QStringList{"a"} << false << QStringList{};
}

void ChipStoreTest::catalogueAnswerRead()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, wanted);
    QFETCH(bool, readable);
    QFETCH(QStringList, products);
    // The optional keeps two cases apart: no value means the body could not be read, while an
    // empty list means it was read and had nothing that was wanted.
    const std::optional<QList<StoreProduct>> read = DevelopmentStore::ReadCatalogue(body, wanted);
    QCOMPARE(read.has_value(), readable);
    QStringList got;
    // An unreadable body falls back to an empty list, so the loop adds nothing and the comparison
    // with the empty products column still runs.
    for (const StoreProduct &p : read.value_or(QList<StoreProduct>()))
        got << p.id + u'|' + p.localizedPriceString + u'|' + QString::number(p.localizedPrice);
    QCOMPARE(got, products);
}

QTEST_MAIN(ChipStoreTest)
#include "tst_chip_store.moc"
