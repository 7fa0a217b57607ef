/*
 * Drives the login screen through a fixture that offers a fake server, a fake device, a credential
 * store and a manual clock, and checks what is sent, shown and saved. The usual path is to fill in
 * the form, submit it, feed back a canned success or refusal, and then look at the saved record,
 * the message panel and the loader. Delays run on the fixture's clock, so a timed step happens
 * only once a test advances it. Tests that need the screen build their own fixture, so no state
 * passes from one to the next. The last test leaves the screen out and decodes raw server text
 * directly.
 */
#include <QTest>

#include "AccountFixture.h"
#include "account/AccountMessages.h"
#include "account/PlayerLoginResponse.h"
#include "net/PokerEventResponse.h"
#include "net/RecordCodec.h"
#include "shell/format/Utility.h"

namespace {
using Msg = Constants::Messages::Login;
using net::Json;

// Baseline accepted player. Both ids are equal here, so a test that cares which id wins has to
// build its own JSON. The chips value 2500.5 has an exact binary form, so it passes through JSON
// without rounding.
PlayerLoginResponse player()
{
    PlayerLoginResponse r;
    r.username = QStringLiteral("demo");
    r.chips = 2500.5;
    r.id = QStringLiteral("p-42");
    r.playerId = QStringLiteral("p-42");
    r.profilePic = 3;
    r.isCash = true;
    r.isMultipleTableAllowed = true;
    return r;
}

// Takes the result as raw JSON, so a test can leave out fields or send ones that a typed record
// could not hold.
Json success(const Json &result)
{
    return fakes::Ack({{"status", "success"}, {"result", result}, {"message", "Login successful."}, {"statusCode", "200"}});
}

// Encodes the record and hands it to the Json overload above, so both forms share one envelope.
Json success(const PlayerLoginResponse &r)
{
    return success(net::EncodeRecord(r));
}

// The message does double duty: "updateApp" and "alreadyLogin" are codes that bring up a
// two-button choice, while other text is shown to the player as it stands.
Json refusal(const std::string &message, const Json &result = nullptr)
{
    Json last = {{"status", "failed"}};
    // Without a result the key is left out altogether rather than sent as null, so the decoder has
    // to cope with its absence.
    if (!result.is_null())
        last["result"] = result;
    last["message"] = message;
    last["statusCode"] = "400";
    return fakes::Ack(last);
}

// The exact text the client emits for a login.
std::string loginJson(const AccountFixture &f, const std::string &username, const std::string &password,
                      bool forceLogin)
{
    // Callers compare the dumped text, not parsed values, so a renamed, missing or extra field, or
    // a value of another type, makes the test fail.
    Json expected = Json::object();
    expected["username"] = username;
    expected["password"] = password;
    expected["forceLogin"] = forceLogin;
    expected["AppId"] = "";
    expected["deviceId"] = f.device.deviceId.toStdString();
    // The token is read from the saved record when this is called, so build the expected text
    // while the fixture is in the state the request was sent from.
    expected["fcmId"] = f.saved().fcmRegistrationToken.toStdString();
    expected["os"] = Utility::GetOSName().toStdString();
    expected["appVersion"] = HOLDEM_VERSION;
    return expected.dump();
}

// userEdit stands for the player typing, so the name passes through the input's lower-casing on
// the way in.
void typeLogin(AccountFixture &f, const QString &username, const QString &password)
{
    f.login().LoginUsername()->userEdit(username);
    f.login().LoginPassword()->userEdit(password);
}

// Types valid credentials, taps the login button and answers with `answer`.
void logIn(AccountFixture &f, const Json &answer, bool rememberMe = false)
{
    // The capitals matter: requests must carry "demo" but an untouched "Secret1". Seven characters
    // also clear the minimum length of six.
    typeLogin(f, QStringLiteral("Demo"), QStringLiteral("Secret1"));
    f.login().RememberMe()->userSetIsOn(rememberMe);
    f.login().btnLogin()->click();
    // A failing QVERIFY returns from this helper only; the failure is still recorded against the
    // running test.
    QVERIFY(f.server.answerLast("LoginPlayer", answer));
}

// A device whose system browser refuses every address.
class RefusingDevice final : public Device {
public:
    QString uniqueDeviceId() override { return QStringLiteral("device-2"); }
    // Being online lets the login get past the reachability check, so the test reaches the store
    // page step.
    State reachability() const override { return State::online; }
    void setKeepScreenOn(bool) override {}
    void setRunInBackground(bool) override {}
    void quit() override {}
    // Notes the address before refusing it, so a test can tell an address the device turned down
    // from one that was never passed on.
    bool openUrl(const QUrl &url) override
    {
        asked << url.toString();
        return false;
    }
    QStringList asked;
};
// The development server's answers, as it sends them.
constexpr char kServerLogin[] =
    R"({"status":"success","result":{"storeUrl":"","username":"demo","email":"demo@example.com",)"
    R"("firstname":"Demo","lastname":"Player","mobile":"5550100100","gender":"","chips":10000,)"
    R"("status":"active","activationCode":"","createdAt":"2025-01-01T00:00:00.000Z",)"
    R"("updatedAt":"2025-01-01T00:00:00.000Z","id":"000000000000000000000001",)"
    R"("playerId":"000000000000000000000001","socketId":"abc","token":"","profilePic":0,)"
    R"("winningCount":0,"winningToken":0,"winningTotal":0,"loseTotal":0,"winningTournament":0,)"
    R"("totalTournament":0,"winningSpecial":0,"totalSpecial":0,"isCash":true,"isMultipleTableAllowed":true},)"
    R"("message":"Login successful.","statusCode":"200"})";
// The result carries nothing but the store address, so a refusal must decode even when the
// player's fields are missing.
constexpr char kServerUpdateApp[] =
    R"({"status":"failed","result":{"storeUrl":"https://example.com/holdem/update"},"message":"updateApp","statusCode":"426"})";

} // namespace

// Qt Test runs the private slots in the order declared and feeds a slot from the one with the same
// name plus "_data", so the two must be renamed together.
class TestLoginPanel : public QObject {
    Q_OBJECT

private slots:
    void firstStartReopensTheLoginScreen();
    void containerOpensOnLogin();
    void validation_data();
    void validation();
    void validationMessageStaysUntilShownAgain();
    void userNameInputIsLowerCased();
    void requestIsExact();
    void unreachableSendsNothing();
    void answerAppliedInOrder();
    void playerIdFromIdThenPlayerId_data();
    void playerIdFromIdThenPlayerId();
    void currencyFollowsIsCash_data();
    void currencyFollowsIsCash();
    void movesToGameSelectionAfterOnePointOneSeconds();
    void forcedLogoutCancelsTheMove();
    void rememberMeAcrossRestart_data();
    void rememberMeAcrossRestart();
    void updateApp_data();
    void updateApp();
    void updateRefusedByTheDevice();
    void alreadyLogin_data();
    void alreadyLogin();
    void otherRefusalShowsTheServerMessage();
    void undecodableAnswer_data();
    void undecodableAnswer();
    void decodesTheDevelopmentServerAnswers();
};

void TestLoginPanel::firstStartReopensTheLoginScreen()
{
    // With false as the second argument the fixture stops while the login panel is still closed,
    // which the checks up to the reopening depend on.
    AccountFixture f(nullptr, false);
    QVERIFY(f.container().activeInHierarchy());
    QVERIFY(!f.login().activeSelf()); // the first start closed it
    f.ui->DisplayLoader(QStringLiteral("Reconnecting...")); // the shell's, not a login's
    // Stops a hundredth of a second short of the delay and then adds just that hundredth, so the
    // panel must open at the delay itself, neither earlier nor later.
    f.clock.advance(LoginRegisterPanel::kLoginReopenSeconds - 0.01);
    QVERIFY(!f.login().activeSelf());
    f.clock.advance(0.01);
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.registration().activeSelf());
    QVERIFY(!f.recovery().activeSelf());
    QVERIFY(f.loaderShown()); // the reopening leaves the shell's loader alone
    // Later showings do not close it again, and do hide the loader.
    f.container().LoginScreen()->OnRegisterButtonTap();
    f.container().OnCommonCancelButtonTap();
    QVERIFY(!f.loaderShown());
    f.clock.advance(1.0);
    QVERIFY(f.login().activeInHierarchy());
}

void TestLoginPanel::containerOpensOnLogin()
{
    AccountFixture f;
    // The expected text is joined from adjacent literals at compile time, so HOLDEM_VERSION has to
    // be a string literal macro.
    QCOMPARE(f.container().txtAppVersion()->text(), QStringLiteral("v" HOLDEM_VERSION "a"));
    QVERIFY(f.container().txtAppVersion()->activeInHierarchy());
    QCOMPARE(f.container().mainBG()->sprite(), f.container().currentBG());
    QVERIFY(f.ui->portrait());

    f.login().OnForgotpasswordButtonTap();
    QVERIFY(f.recovery().activeInHierarchy());
    QVERIFY(!f.login().activeSelf());
    // Reset has to close whichever panel is open; recovery is tried here, and registration below
    // by way of the shell's own reset.
    f.container().Reset();
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.recovery().activeSelf());

    f.login().OnRegisterButtonTap();
    QVERIFY(f.registration().activeInHierarchy());
    f.ui->Reset(); // the shell's reset reopens the container on login
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.registration().activeSelf());

    f.container().SetActive(false);
    // Checks the label's own flag, not its visibility: hiding the container must switch the label
    // itself off.
    QVERIFY(!f.container().txtAppVersion()->activeSelf());
}

// The rows fix the order of the checks: empty name, empty password, then fewer than six
// characters. An empty name with "abc" breaks two rules but reports only the name.
void TestLoginPanel::validation_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // empty: passes and sends

    QTest::newRow("both empty: the user name first") << "" << "" << Msg::UsernameEmpty;
    QTest::newRow("user name empty, short password") << "" << "abc" << Msg::UsernameEmpty;
    QTest::newRow("password empty") << "demo" << "" << Msg::PasswordEmpty;
    QTest::newRow("1 character") << "demo" << "a" << Msg::PasswordTooShort;
    QTest::newRow("5 characters") << "demo" << "abcde" << Msg::PasswordTooShort;
    QTest::newRow("6 characters pass") << "demo" << "abcdef" << QString();
    // Six blanks have length 6 and pass, so the password must not be trimmed before it is
    // measured.
    QTest::newRow("blanks count as characters") << "demo" << "      " << QString();
    QTest::newRow("long password") << "demo" << QString(200, u'x') << QString();
}

void TestLoginPanel::validation()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    AccountFixture f;
    typeLogin(f, username, password);
    f.login().LoginButtonTap(false);
    QCOMPARE(f.login().txtMessage()->text(), expected);
    // One expected text decides all the outcomes. Empty means one request and a visible loader; a
    // validation text means no request and no loader. In neither case does the shared message
    // panel open.
    QCOMPARE(f.server.countOf("LoginPlayer"), expected.isEmpty() ? 1u : 0u);
    QCOMPARE(f.loaderShown(), expected.isEmpty());
    QVERIFY(!f.messageShown());
}

void TestLoginPanel::validationMessageStaysUntilShownAgain()
{
    AccountFixture f;
    f.login().btnLogin()->click();
    QCOMPARE(f.login().txtMessage()->text(), Msg::UsernameEmpty);
    // Half a minute of virtual time shows that no timer clears the text; only leaving for
    // registration and coming back does.
    f.clock.advance(30);
    QCOMPARE(f.login().txtMessage()->text(), Msg::UsernameEmpty);
    f.login().OnRegisterButtonTap();
    f.container().OnCommonCancelButtonTap();
    QCOMPARE(f.login().txtMessage()->text(), QString());
}

void TestLoginPanel::userNameInputIsLowerCased()
{
    AccountFixture f;
    // The name mixes ASCII and accented capitals: "Ü" must become "ü", so lower-casing limited to
    // A to Z would fail here.
    f.login().LoginUsername()->userEdit(QStringLiteral("MiXeD.Ünïcode"));
    QCOMPARE(f.login().LoginUsername()->text(), QStringLiteral("mixed.ünïcode"));
    // The password is never touched.
    f.login().LoginPassword()->userEdit(QStringLiteral("SeCrEt"));
    QCOMPARE(f.login().LoginPassword()->text(), QStringLiteral("SeCrEt"));
    QVERIFY(f.login().LoginPassword()->password());
}

void TestLoginPanel::requestIsExact()
{
    AccountFixture f;
    // A name set by code (an old saved file) still goes out in lower case.
    f.login().LoginUsername()->setText(QStringLiteral("DemoUser"));
    // The quote has to be escaped in the JSON text. loginJson gets its text from dump(), so the
    // expected side carries the same escape, and the blank and the capitals must survive too.
    f.login().LoginPassword()->userEdit(QStringLiteral("Pa\"ss w0rd"));
    f.login().btnLogin()->click();
    // The count comes before lastEmit so that the pointer read below has a request to point at,
    // and so that one tap is known to send one event.
    QCOMPARE(f.server.emitCount(), 1u);
    const fakes::Emitted *sent = f.server.lastEmit();
    QCOMPARE(sent->nsp, std::string("/"));
    QCOMPARE(sent->event, std::string("LoginPlayer"));
    QCOMPARE(sent->json, loginJson(f, "demouser", "Pa\"ss w0rd", false));
    QVERIFY(f.loaderShown());
    QCOMPARE(f.ui->loader()->txtMessage()->text(), QString());
}

void TestLoginPanel::unreachableSendsNothing()
{
    AccountFixture f;
    f.device.state = Device::State::disconnected;
    typeLogin(f, QStringLiteral("demo"), QStringLiteral("secret"));
    f.login().btnLogin()->click();
    // Counts events of every name, so not even a different request may go out while the device is
    // offline.
    QCOMPARE(f.server.emitCount(), 0u);
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Internet connection not available."));
    QVERIFY(!f.loaderShown());

    // Validation comes first: an invalid form shows its own text only.
    f.ui->HidePopup();
    f.login().LoginPassword()->userEdit(QString());
    f.login().btnLogin()->click();
    QCOMPARE(f.login().txtMessage()->text(), Msg::PasswordEmpty);
    QVERIFY(!f.messageShown());
}

// The end state cannot show in which order the answer was applied, so the test uses signals as
// probes: each one fires in the middle of the handling and records how far the saved record, the
// credential store and the screen have got by then.
void TestLoginPanel::answerAppliedInOrder()
{
    AccountFixture f;
    auto *avatar = new ui::Image(QStringLiteral("avatar"), f.ui->safeArea());
    auto *currency = new ui::Image(QStringLiteral("currency"), f.ui->safeArea());
    // Registered images receive a new sprite when the avatar or the currency is applied, and that
    // change is what triggers the probes.
    f.ui->RegisterProfileImage(avatar);
    f.ui->RegisterCurrencyImage(currency);

    // The defaults differ from what an applied answer should leave, so a value that was not yet
    // set stands out. CurrencyType::count matches neither cash nor coin.
    struct Snapshot {
        bool taken = false;
        bool multiple = false;
        double chips = 0;
        QString playerId;
        QString username;
        QString avatarSprite;
        bool loader = false;
        int storeCalls = 0;
        CurrencyType currency = CurrencyType::count;
    };
    Snapshot atAvatar, atLoader, atCurrency;
    // Keeps only the first call for each snapshot, so a later signal from the same object cannot
    // overwrite the earlier moment.
    const auto take = [&f, avatar](Snapshot &s) {
        if (s.taken)
            return;
        s.taken = true;
        s.multiple = f.ui->IsMultipleTableAllowed;
        s.chips = f.saved().chips;
        s.playerId = f.saved().PlayerId;
        s.username = f.saved().Username;
        s.avatarSprite = avatar->sprite();
        s.loader = f.loaderShown();
        // Writes and removes are added together, so the order check does not depend on which of
        // the two a login without remember-me performs.
        s.storeCalls = f.credentials.writes + f.credentials.removes;
        s.currency = f.ui->currencyType;
    };

    typeLogin(f, QStringLiteral("demo"), QStringLiteral("secret"));
    f.login().btnLogin()->click();
    // The probes are connected after the tap on purpose. The request itself shows the loader, and
    // connecting earlier would fill atLoader with that first showing instead of the one that
    // belongs to the move.
    QObject::connect(avatar, &ui::Image::spriteChanged, [&] { take(atAvatar); });
    QObject::connect(currency, &ui::Image::spriteChanged, [&] { take(atCurrency); });
    QObject::connect(f.ui->loader(), &ui::Node::shownChanged, [&] {
        // Hiding the loader fires the same signal, so only the change to visible is recorded.
        if (f.loaderShown())
            take(atLoader);
    });
    const int storeCallsBefore = f.credentials.writes + f.credentials.removes;
    PlayerLoginResponse r = player();
    r.isCash = false; // coin, so the currency visibly changes last
    QVERIFY(f.server.answerLast(success(r)));

    // 1-5: permission, chips, player id, then the avatar is shown...
    QVERIFY(atAvatar.taken);
    QVERIFY(atAvatar.multiple);
    QCOMPARE(atAvatar.chips, 2500.5);
    QCOMPARE(atAvatar.playerId, QStringLiteral("p-42"));
    QVERIFY(!atAvatar.loader); // hidden by the answer, not yet shown again
    // The name is still empty although chips and player id are already set: those two are applied
    // ahead of the rest of the record.
    QCOMPARE(atAvatar.username, QString());
    // 6: ...then the loader of the move, before the saved record is written...
    QVERIFY(atLoader.taken);
    QCOMPARE(atLoader.avatarSprite, QStringLiteral("avatar/3"));
    QCOMPARE(atLoader.username, QString());
    QCOMPARE(atLoader.storeCalls, storeCallsBefore);
    // Still cash although the answer says coin, which proves that the currency is switched after
    // the loader appears.
    QCOMPARE(atLoader.currency, CurrencyType::cash);
    // 7-9: ...the record and the file, then the currency icons.
    QVERIFY(atCurrency.taken);
    QCOMPARE(atCurrency.username, QStringLiteral("demo"));
    // Exactly one call to the credential store may fall between the tap's baseline and the change
    // of the icons.
    QCOMPARE(atCurrency.storeCalls, storeCallsBefore + 1);
    QVERIFY(atCurrency.loader);
    QCOMPARE(atCurrency.currency, CurrencyType::coin);
    QCOMPARE(currency->sprite(), f.ui->coinCurrencySprite);

    QCOMPARE(f.saved().SelectedAvatar, 3);
    QCOMPARE(f.ui->ProfilePic(), 3);
    QVERIFY(!f.saved().isCash);
    QVERIFY(!f.messageShown());
}

// The rows give raw JSON because an encoded PlayerLoginResponse could not leave a key out. A
// non-empty playerId wins; when it is missing or empty, id takes its place, so "account-1" with ""
// gives "account-1".
void TestLoginPanel::playerIdFromIdThenPlayerId_data()
{
    QTest::addColumn<QByteArray>("ids"); // the id fields of the answer's result
    QTest::addColumn<QString>("expected");
    QTest::newRow("both: playerId wins") << QByteArray(R"({"id":"account-1","playerId":"player-9"})") << "player-9";
    QTest::newRow("only id") << QByteArray(R"({"id":"account-1"})") << "account-1";
    QTest::newRow("only playerId") << QByteArray(R"({"playerId":"player-9"})") << "player-9";
    QTest::newRow("empty playerId: id stands in") << QByteArray(R"({"id":"account-1","playerId":""})") << "account-1";
    QTest::newRow("empty id: playerId") << QByteArray(R"({"id":"","playerId":"player-9"})") << "player-9";
}

void TestLoginPanel::playerIdFromIdThenPlayerId()
{
    QFETCH(QByteArray, ids);
    QFETCH(QString, expected);
    AccountFixture f;
    Json result = Json::parse(ids.toStdString());
    // Only the ids given by the row and chips are present, so the fields left out must fall back
    // to defaults instead of failing the decoding.
    result["chips"] = 10;
    logIn(f, success(result));
    QVERIFY(!f.messageShown());
    QCOMPARE(f.saved().PlayerId, expected);
}

void TestLoginPanel::currencyFollowsIsCash_data()
{
    QTest::addColumn<bool>("isCash");
    QTest::newRow("cash") << true;
    QTest::newRow("coins") << false;
}

void TestLoginPanel::currencyFollowsIsCash()
{
    QFETCH(bool, isCash);
    AccountFixture f;
    // Starting from the opposite currency keeps the test from passing when the answer is ignored:
    // for isCash true the screen starts on coin and must end on cash, icon included.
    f.ui->currencyType = isCash ? CurrencyType::coin : CurrencyType::cash; // the other one
    auto *icon = new ui::Image(QStringLiteral("icon"), f.ui->safeArea());
    f.ui->RegisterCurrencyImage(icon);
    PlayerLoginResponse r = player();
    r.isCash = isCash;
    logIn(f, success(r));
    QCOMPARE(f.saved().isCash, isCash);
    QCOMPARE(f.ui->currencyType, isCash ? CurrencyType::cash : CurrencyType::coin);
    QCOMPARE(icon->sprite(), isCash ? f.ui->cashCurrencySprite : f.ui->coinCurrencySprite);
}

void TestLoginPanel::movesToGameSelectionAfterOnePointOneSeconds()
{
    AccountFixture f;
    logIn(f, success(player()));
    QVERIFY(f.loaderShown());
    QCOMPARE(f.ui->loader()->txtMessage()->text(), QString());
    // Goes to 0.05 seconds before the move and then exactly onto it. Both steps derive from the
    // panel's constant, so the test follows a changed delay even though its own name quotes a
    // figure.
    f.clock.advance(LoginRegisterPanel::kGameSelectionDelaySeconds - 0.05);
    QVERIFY(f.container().activeInHierarchy());
    QVERIFY(!f.gameSelection->activeInHierarchy());
    f.clock.advance(0.05);
    QVERIFY(!f.container().activeSelf());
    QVERIFY(f.gameSelection->activeInHierarchy());
    QVERIFY(!f.ui->portrait()); // every screen after the login container is landscape
    // The move to game selection must not send the login again.
    QCOMPARE(f.server.countOf("LoginPlayer"), 1u);
}

void TestLoginPanel::forcedLogoutCancelsTheMove()
{
    AccountFixture f;
    logIn(f, success(player()));
    // The logout has to arrive while the move is still pending; the five seconds that follow would
    // let that move happen if it had not been cancelled.
    f.clock.advance(0.5);
    QVERIFY(f.server.push("/", "forceLogOut", fakes::Ack({{"message", "Logged in elsewhere"}, {"playerId", "p-42"}})) > 0);
    f.clock.advance(5);
    QVERIFY(f.container().activeInHierarchy());
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.gameSelection->activeInHierarchy());
}

void TestLoginPanel::rememberMeAcrossRestart_data()
{
    QTest::addColumn<bool>("rememberMe");
    QTest::newRow("remember me on") << true;
    QTest::newRow("remember me off") << false;
}

// The password lives in up to three places: the record in memory, the protected store and the form
// after a restart. Memory keeps it either way; the other two depend on the flag.
void TestLoginPanel::rememberMeAcrossRestart()
{
    QFETCH(bool, rememberMe);
    AccountFixture f;
    // First start: nothing to prefill.
    QCOMPARE(f.login().LoginUsername()->text(), QString());
    QVERIFY(!f.login().RememberMe()->isOn());

    typeLogin(f, QStringLiteral("Demo"), QStringLiteral("Secret1"));
    f.login().RememberMe()->userSetIsOn(rememberMe);
    f.login().btnLogin()->click();
    QVERIFY(f.server.answerLast(success(player())));
    QCOMPARE(f.saved().Username, QStringLiteral("demo"));
    QCOMPARE(f.saved().password, QStringLiteral("Secret1"));
    QCOMPARE(f.saved().isRememberMe, rememberMe);

    // The file holds the name and the flag, never the password; the
    // protected store holds it only while remembered.
    const LoginSaved file = f.fileContent();
    QCOMPARE(file.Username, QStringLiteral("demo"));
    QCOMPARE(file.isRememberMe, rememberMe);
    // Read back as a record, the password is there only when remembered, while the raw bytes
    // checked below must not show it as plain text in either case.
    QCOMPARE(file.password, rememberMe ? QStringLiteral("Secret1") : QString());
    // An empty file would pass the next check without proving anything, so there must be content
    // first.
    QVERIFY(!f.fileBytes().isEmpty());
    QVERIFY(!f.fileBytes().contains("Secret1"));
    QCOMPARE(f.credentials.stored, rememberMe ? std::optional<QString>(QStringLiteral("Secret1")) : std::nullopt);

    f.start(); // the app is closed and started again on the same device
    QCOMPARE(f.login().RememberMe()->isOn(), rememberMe);
    // The name is in the file in both cases, but it is offered again only when the flag was on.
    QCOMPARE(f.login().LoginUsername()->text(), rememberMe ? QStringLiteral("demo") : QString());
    QCOMPARE(f.login().LoginPassword()->text(), rememberMe ? QStringLiteral("Secret1") : QString());
    QCOMPARE(f.saved().PlayerId, QString()); // only three fields survive a restart

    // Taps without typing. Remembered fields must be good enough to send as they are; empty ones
    // stop at validation. The count of 0 also shows that start() begins with a fresh request log,
    // since a login went out before it.
    f.login().btnLogin()->click();
    if (rememberMe) {
        QCOMPARE(f.server.lastEmit("LoginPlayer")->json, loginJson(f, "demo", "Secret1", false));
    } else {
        QCOMPARE(f.server.countOf("LoginPlayer"), 0u);
        QCOMPARE(f.login().txtMessage()->text(), Msg::UsernameEmpty);
    }
}

void TestLoginPanel::updateApp_data()
{
    QTest::addColumn<QString>("storeUrl");
    QTest::addColumn<bool>("update"); // tap "Update" (else "Exit Game")
    QTest::addColumn<bool>("opens");

    QTest::newRow("https store page") << "https://store.example.com/app/holdem" << true << true;
    QTest::newRow("http store page") << "http://store.example.com/holdem" << true << true;
    QTest::newRow("exit game") << "https://store.example.com/app/holdem" << false << false;
    QTest::newRow("script address refused") << "javascript:alert(1)" << true << false;
    QTest::newRow("local file refused") << "file:///etc/passwd" << true << false;
    QTest::newRow("other scheme refused") << "market://details?id=holdem" << true << false;
    QTest::newRow("no host refused") << "https://" << true << false;
    QTest::newRow("empty refused") << "" << true << false;
}

void TestLoginPanel::updateApp()
{
    QFETCH(QString, storeUrl);
    QFETCH(bool, update);
    QFETCH(bool, opens);
    AccountFixture f;
    logIn(f, refusal("updateApp", {{"storeUrl", storeUrl.toStdString()}}));
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    // The player sees the client's own text, not the server's code "updateApp".
    QCOMPARE(f.message(), Msg::UpdateApp);
    QCOMPARE(f.panel().txtAffirmativeButton()->text(), QStringLiteral("Update"));
    QCOMPARE(f.panel().txtNegativeButton()->text(), QStringLiteral("Exit Game"));
    QVERIFY(!f.panel().btnOK()->activeInHierarchy());

    if (!update) {
        f.panel().btnNegativeAction()->click();
        QCOMPARE(f.device.quits, 1);
        QVERIFY(f.device.opened.isEmpty());
        return;
    }
    f.panel().btnAffirmativeAction()->click();
    QCOMPARE(f.device.quits, 0);
    if (opens) {
        // The address must reach the device once and unchanged.
        QCOMPARE(f.device.opened, QStringList{storeUrl});
        QCOMPARE(f.message(), Msg::UpdateApp); // the choice stays up
        return;
    }
    // A refused address never gets as far as the device. updateRefusedByTheDevice covers the other
    // way to the same message, where the device is asked and says no.
    QVERIFY(f.device.opened.isEmpty());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), Msg::StoreUnavailable);
    // "OK" brings the choice back, so the player can still leave.
    f.panel().btnOK()->click();
    QCOMPARE(f.message(), Msg::UpdateApp);
    f.panel().btnNegativeAction()->click();
    QCOMPARE(f.device.quits, 1);
}

void TestLoginPanel::updateRefusedByTheDevice()
{
    // Declared before the fixture so that it is destroyed after it; the fixture is given a pointer
    // to it.
    RefusingDevice device;
    AccountFixture f(&device);
    logIn(f, refusal("updateApp", {{"storeUrl", "https://store.example.com/holdem"}}));
    f.panel().btnAffirmativeAction()->click();
    QCOMPARE(device.asked, QStringList{QStringLiteral("https://store.example.com/holdem")});
    QCOMPARE(f.message(), Msg::StoreUnavailable);
}

void TestLoginPanel::alreadyLogin_data()
{
    QTest::addColumn<bool>("login");
    QTest::newRow("Login forces the login") << true;
    QTest::newRow("Cancel") << false;
}

void TestLoginPanel::alreadyLogin()
{
    QFETCH(bool, login);
    AccountFixture f;
    logIn(f, refusal("alreadyLogin"));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), Msg::AlreadyLogin);
    QCOMPARE(f.panel().txtAffirmativeButton()->text(), QStringLiteral("Login"));
    QCOMPARE(f.panel().txtNegativeButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(f.saved().PlayerId, QString());

    (login ? f.panel().btnAffirmativeAction() : f.panel().btnNegativeAction())->click();
    QVERIFY(!f.messageShown());
    // Login sends a second request without the player typing again; Cancel leaves the count at the
    // first one.
    QCOMPARE(f.server.countOf("LoginPlayer"), login ? 2u : 1u);
    if (!login)
        return;
    // Same credentials as before, but with forceLogin now true. This is the one difference that
    // the choice makes to the request.
    QCOMPARE(f.server.lastEmit("LoginPlayer")->json, loginJson(f, "demo", "Secret1", true));
    QVERIFY(f.loaderShown());
    QVERIFY(f.server.answerLast("LoginPlayer", success(player())));
    QCOMPARE(f.saved().PlayerId, QStringLiteral("p-42"));
    f.clock.advance(LoginRegisterPanel::kGameSelectionDelaySeconds);
    QVERIFY(f.gameSelection->activeInHierarchy());
}

void TestLoginPanel::otherRefusalShowsTheServerMessage()
{
    AccountFixture f;
    logIn(f, refusal("Invalid username or password."));
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Invalid username or password."));
    // An ordinary refusal has the single OK button, unlike the update choice, where OK is hidden.
    QVERIFY(f.panel().btnOK()->activeInHierarchy());
    f.panel().btnOK()->click();
    QVERIFY(!f.messageShown());
    f.clock.advance(5);
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.gameSelection->activeInHierarchy());
    QCOMPARE(f.saved().PlayerId, QString());
    QCOMPARE(f.credentials.writes + f.credentials.removes, 0); // nothing saved
}

// Each row is the whole argument list of the acknowledgement, so "[]" is an answer with no
// arguments and the envelope is the first element of the others.
void TestLoginPanel::undecodableAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("no arguments") << QByteArray("[]");
    QTest::newRow("not an object") << QByteArray(R"(["success"])");
    QTest::newRow("chips as text") << QByteArray(R"([{"status":"success","result":{"chips":"lots"}}])");
    QTest::newRow("avatar with a fraction") << QByteArray(R"([{"status":"success","result":{"profilePic":1.5}}])");
    // 4294967296 is 2 to the power of 32. Cut down to 32 bits it would become 0 and pass for a
    // real avatar, so the decoder has to reject it rather than narrow it.
    QTest::newRow("avatar beyond 32 bits") << QByteArray(R"([{"status":"success","result":{"profilePic":4294967296}}])");
    QTest::newRow("isCash as a number") << QByteArray(R"([{"status":"success","result":{"isCash":1}}])");
    QTest::newRow("result as text") << QByteArray(R"([{"status":"success","result":"ok"}])");
    // A login without a player would be a session nobody can play in.
    QTest::newRow("success without a result") << QByteArray(R"([{"status":"success","message":"ok"}])");
    QTest::newRow("no player id at all") << QByteArray(R"([{"status":"success","result":{"chips":10,"username":"demo"}}])");
    QTest::newRow("both ids empty") << QByteArray(R"([{"status":"success","result":{"id":"","playerId":""}}])");
    QTest::newRow("both ids null") << QByteArray(R"([{"status":"success","result":{"id":null,"playerId":null}}])");
}

void TestLoginPanel::undecodableAnswer()
{
    QFETCH(QByteArray, answer);
    AccountFixture f;
    logIn(f, Json::parse(answer.toStdString()));
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
    QCOMPARE(f.saved().PlayerId, QString());
    // Catches an answer that was applied in part. The row without a player id carries chips 10,
    // which must not reach the saved record before the answer is found unusable.
    QCOMPARE(f.saved().chips, 0.0);
    f.clock.advance(5);
    QVERIFY(!f.gameSelection->activeInHierarchy());
}

void TestLoginPanel::decodesTheDevelopmentServerAnswers()
{
    // The view is built from a char pointer, so its length stops at the terminating zero and the
    // zero itself is not handed to the parser.
    const auto ok = net::DecodeRecordText<PokerEventResponse<PlayerLoginResponse>>(std::string_view(kServerLogin));
    QVERIFY2(ok, qPrintable(ok.error()));
    QVERIFY(ok.value().IsSuccess());
    QCOMPARE(ok.value().result.playerId, QStringLiteral("000000000000000000000001"));
    // The server sends 10000 as a whole number, which must be accepted for a field that is a
    // double.
    QCOMPARE(ok.value().result.chips, 10000.0);
    QCOMPARE(ok.value().result.mobile, QStringLiteral("5550100100"));
    QVERIFY(ok.value().result.isCash);
    QVERIFY(ok.value().result.isMultipleTableAllowed);

    const auto update = net::DecodeRecordText<PokerEventResponse<PlayerLoginResponse>>(std::string_view(kServerUpdateApp));
    QVERIFY2(update, qPrintable(update.error()));
    QVERIFY(!update.value().IsSuccess());
    // UpdateAppAnswer is the code found in the answer; UpdateApp, used in the updateApp test, is
    // the text shown for it.
    QCOMPARE(update.value().message, Msg::UpdateAppAnswer);
    QCOMPARE(update.value().result.storeUrl, QStringLiteral("https://example.com/holdem/update"));
}

// Starts a QCoreApplication without a GUI, so the ui nodes used by these tests must work with no
// display or window system.
QTEST_GUILESS_MAIN(TestLoginPanel)
#include "tst_loginpanel.moc"
