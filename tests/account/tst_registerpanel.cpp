/*
 * Drives the registration and password-recovery screens the way a player would and checks what
 * they show, send and leave saved. A test opens a screen from the login screen, edits the fields,
 * clicks the button, and then reads the error text, the loader, the message panel and the requests
 * held by the fake server. Where an answer matters, the test hands it over with answerLast after
 * the click, because there is no request to answer before that. Delays are covered by advancing
 * the fixture's clock. Each test and each data row builds its own AccountFixture, so nothing
 * carries over between them.
 */
#include <QTest>

#include "AccountFixture.h"
#include "account/AccountMessages.h"
#include "account/AccountValidation.h"
#include "shell/format/Utility.h"

namespace {
using Msg = Constants::Messages::Register;
using net::Json;

// The defaults pass every check, so a test changes just the field it is about. The order of the
// members matters: validation() fills a Form by position, and since all six are QStrings, a
// swapped pair would still compile and put values into the wrong fields.
struct Form {
    QString name = QStringLiteral("Ann Player");
    QString username = QStringLiteral("ann");
    QString phone = QStringLiteral("5550100100");
    QString email = QStringLiteral("ann@example.com");
    QString password = QStringLiteral("secret1");
    QString confirm = QStringLiteral("secret1");
};

// Writes all six fields through userEdit, the route of a player's typing, and not through setText.
// Empty strings are entered too, so a row with an empty field really goes through the edit. On
// this route the user name is lower-cased, as userNameInputIsLowerCased shows.
void fill(AccountFixture &f, const Form &form)
{
    RegisterPanel &r = f.registration();
    r.inputFieldName()->userEdit(form.name);
    r.inputFieldUsername()->userEdit(form.username);
    r.inputFieldPhone()->userEdit(form.phone);
    r.inputFieldEmail()->userEdit(form.email);
    r.inputFieldPassword()->userEdit(form.password);
    r.inputFieldConfirmPassword()->userEdit(form.confirm);
}

// Opens the registration screen from the login screen, as the player does.
void openRegistration(AccountFixture &f)
{
    f.login().btnRegister()->click();
    // When QVERIFY fails inside a helper it returns from the helper alone: the test is recorded as
    // failed, but the caller goes on with its next statement.
    QVERIFY(f.registration().activeInHierarchy());
}

// Clicks the button on the login screen, so a test that has visited another screen goes back to
// login first, as backButtonsReturnToLogin does.
void openRecovery(AccountFixture &f)
{
    f.login().btnForgotPassword()->click();
    QVERIFY(f.recovery().activeInHierarchy());
}

// Builds an acknowledgement of the ordinary shape. The status code is a text derived from the
// status: "success" gives "200", anything else gives "409", so plain("failed", "Email is
// invalid.") carries "409".
Json plain(const std::string &status, const std::string &message)
{
    return fakes::Ack({{"status", status}, {"message", message}, {"statusCode", status == "success" ? "200" : "409"}});
}
} // namespace

// Qt Test runs the private slots in the order declared here. A slot named like another with _data
// added is no test itself: it fills the table for its partner, which then runs once per row.
class TestRegisterPanel : public QObject {
    Q_OBJECT

private slots:
    void emailPattern_data();
    void emailPattern();
    void validation_data();
    void validation();
    void errorClearsAfterOnePointThreeSeconds();
    void shownClearsTheFormButThePhone();
    void userNameInputIsLowerCased();
    void requestIsExact();
    void unreachableIsCheckedFirst();
    void successReturnsToLoginWithoutLoggingIn();
    void refusalShowsTheServerMessage_data();
    void refusalShowsTheServerMessage();
    void recoveryAddress_data();
    void recoveryAddress();
    void recoveryErrorClearsAfterOnePointThreeSeconds();
    void recoveryUnreachableSendsNothing();
    void recoverySuccess();
    void recoveryFailure();
    void backButtonsReturnToLogin();
};

// Together the rows fix the limits of the pattern. The last label has two or three characters, so
// "de" and "c3d" pass while "c" and "info" fail. The local part may hold word characters, dots and
// hyphens, but no plus sign or blank.
void TestRegisterPanel::emailPattern_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "ann@example.com" << true;
    QTest::newRow("dots and hyphens in the local part") << "ann.b-c_d@example.com" << true;
    QTest::newRow("hyphen in the domain") << "ann@my-site.org" << true;
    QTest::newRow("two two-letter labels") << "ann@example.co.uk" << true;
    QTest::newRow("two-letter last label") << "ann@example.de" << true;
    QTest::newRow("digits are word characters") << "a1@b2.c3d" << true;
    QTest::newRow("four-letter last label") << "ann@example.info" << false;
    QTest::newRow("one-letter last label") << "ann@example.c" << false;
    QTest::newRow("no top-level label") << "ann@localhost" << false;
    QTest::newRow("dot in the first domain label") << "ann@a.b.example.commm" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at sign") << "ann.example.com" << false;
    QTest::newRow("two at signs") << "ann@b@example.com" << false;
    QTest::newRow("empty local part") << "@example.com" << false;
    QTest::newRow("plus sign") << "ann+x@example.com" << false;
    QTest::newRow("blank inside") << "ann @example.com" << false;
    QTest::newRow("leading blank") << " ann@example.com" << false;
    QTest::newRow("trailing blank") << "ann@example.com " << false;
    // A separate case from the trailing blank: in a Perl-style pattern a closing $ also matches
    // just before a final line break, so an address ending in one could slip through unless the
    // pattern is anchored to the very end.
    QTest::newRow("trailing line break") << "ann@example.com\n" << false;
    // Word characters here mean ASCII ones; a Unicode-aware pattern would take the accented letter
    // and turn this row round.
    QTest::newRow("non-ASCII letter") << QStringLiteral("jos\u00e9@example.com") << false;
}

// Each address is judged twice, first by the bare function and then through the screen, so the row
// also fails if the screen applies a different rule.
void TestRegisterPanel::emailPattern()
{
    QFETCH(QString, email);
    QFETCH(bool, valid);
    QCOMPARE(AccountValidation::IsEmail(email), valid);

    // The registration screen uses the same pattern.
    AccountFixture f;
    openRegistration(f);
    // The other five fields keep their valid defaults, so the e-mail address alone decides whether
    // the request goes out.
    Form form;
    form.email = email;
    fill(f, form);
    f.registration().btnRegister()->click();
    QCOMPARE(f.registration().TxtError()->text(), valid ? QString() : Msg::EmailInvalid);
    QCOMPARE(f.server.countOf("RegisterPlayer"), valid ? 1u : 0u);
}

// The checks run in the order name, user name, phone, e-mail, password, confirmation, and the
// first failure is the one reported. A new check needs a row at its own place, with everything
// after it left broken.
void TestRegisterPanel::validation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("expected"); // empty: passes and sends

    const Form ok;
    // Each row breaks one check and every later one, so the order shows.
    QTest::newRow("all empty: name first") << "" << "" << "" << "" << "" << "" << Msg::NameEmpty;
    QTest::newRow("user name") << ok.name << "" << "" << "" << "" << "" << Msg::UsernameEmpty;
    QTest::newRow("phone empty") << ok.name << ok.username << "" << "" << "" << "" << Msg::MobileEmpty;
    QTest::newRow("phone of 9 characters") << ok.name << ok.username << "555010010" << "" << "" << ""
                                           << Msg::MobileInvalid;
    // Here everything but the phone is valid, so the refusal cannot come from a neighbouring
    // field. The row before is the upper edge: nine characters fail, while ten pass further down.
    QTest::newRow("phone of 1 character") << ok.name << ok.username << "5" << ok.email << ok.password << ok.confirm
                                          << Msg::MobileInvalid;
    QTest::newRow("e-mail empty") << ok.name << ok.username << ok.phone << "" << "" << "" << Msg::EmailInvalid;
    QTest::newRow("e-mail invalid") << ok.name << ok.username << ok.phone << "ann@example.info" << "" << ""
                                    << Msg::EmailInvalid;
    QTest::newRow("password empty") << ok.name << ok.username << ok.phone << ok.email << "" << "" << Msg::PasswordEmpty;
    // One character short of the limit; "abcdef" with six passes below. The confirmation is empty
    // as well, which shows that length is judged before the confirmation is looked at.
    QTest::newRow("password of 5 characters") << ok.name << ok.username << ok.phone << ok.email << "abcde" << ""
                                              << Msg::PasswordTooShort;
    QTest::newRow("confirmation empty") << ok.name << ok.username << ok.phone << ok.email << ok.password << ""
                                        << Msg::ConfirmPasswordEmpty;
    QTest::newRow("confirmation differs") << ok.name << ok.username << ok.phone << ok.email << "secret1" << "secret2"
                                          << Msg::PasswordNotMatched;
    // The two passwords are compared exactly, so a difference in capitals alone is a mismatch.
    QTest::newRow("confirmation differs in case") << ok.name << ok.username << ok.phone << ok.email << "Secret1"
                                                  << "secret1" << Msg::PasswordNotMatched;
    QTest::newRow("all valid") << ok.name << ok.username << ok.phone << ok.email << ok.password << ok.confirm
                               << QString();
    QTest::newRow("phone of exactly 10 characters, password of 6")
        << ok.name << ok.username << "0123456789" << ok.email << "abcdef" << "abcdef" << QString();
    // Thirteen characters including a plus sign, blanks and brackets. The length rule counts them
    // all and nothing asks for digits.
    QTest::newRow("phone characters are not checked") << ok.name << ok.username << "+1 (555) 0100" << ok.email
                                                      << ok.password << ok.confirm << QString();
}

void TestRegisterPanel::validation()
{
    QFETCH(QString, name);
    QFETCH(QString, username);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, expected);
    QCOMPARE(AccountValidation::RegisterError(name, username, phone, email, password, confirm), expected);

    AccountFixture f;
    openRegistration(f);
    // Filled by position, so the arguments must stay in the order in which Form declares its
    // members.
    fill(f, Form{name, username, phone, email, password, confirm});
    f.registration().btnRegister()->click();
    QCOMPARE(f.registration().TxtError()->text(), expected);
    QCOMPARE(f.server.countOf("RegisterPlayer"), expected.isEmpty() ? 1u : 0u);
    // The server is left unanswered, so after a valid form the loader is still up. A refused form
    // never raises it, and its error appears in the panel's own text, not in the message panel.
    QCOMPARE(f.loaderShown(), expected.isEmpty());
    QVERIFY(!f.messageShown());
}

void TestRegisterPanel::errorClearsAfterOnePointThreeSeconds()
{
    AccountFixture f;
    openRegistration(f);
    f.registration().btnRegister()->click();
    QCOMPARE(f.registration().TxtError()->text(), Msg::NameEmpty);
    f.clock.advance(1.0);
    // A second failure restarts the wait.
    f.registration().inputFieldName()->userEdit(QStringLiteral("Ann"));
    // With a name present the next check fails instead, so the text changes and shows that the
    // second error has replaced the first.
    f.registration().btnRegister()->click();
    QCOMPARE(f.registration().TxtError()->text(), Msg::UsernameEmpty);
    // The first error was due to clear at 1.3 s and the second, raised at 1.0 s, at 2.3 s. This
    // step reaches 2.29 s, where a first timer left running would already have wiped the text; the
    // next one reaches 2.31 s.
    f.clock.advance(1.29);
    QCOMPARE(f.registration().TxtError()->text(), Msg::UsernameEmpty);
    f.clock.advance(0.02);
    QCOMPARE(f.registration().TxtError()->text(), QString());
}

void TestRegisterPanel::shownClearsTheFormButThePhone()
{
    AccountFixture f;
    openRegistration(f);
    fill(f, Form{});
    // Knocked off its normal value so that the reset to 1.0 on the next showing can be seen.
    f.registration().setScale(0.5);
    f.registration().btnRegister()->click(); // passes: TxtError empty, request sent
    // Leaves and reopens the screen through the handlers themselves, not through button clicks.
    // The clearing checked below belongs to being shown again.
    f.container().OnCommonCancelButtonTap();
    f.login().OnRegisterButtonTap();
    RegisterPanel &r = f.registration();
    QCOMPARE(r.scale(), 1.0);
    QCOMPARE(r.inputFieldName()->text(), QString());
    QCOMPARE(r.inputFieldUsername()->text(), QString());
    QCOMPARE(r.inputFieldEmail()->text(), QString());
    QCOMPARE(r.inputFieldPassword()->text(), QString());
    QCOMPARE(r.inputFieldConfirmPassword()->text(), QString());
    // The phone is the one input that survives reopening; clearing every field in a loop would
    // break this.
    QCOMPARE(r.inputFieldPhone()->text(), QStringLiteral("5550100100"));
    QCOMPARE(r.TxtError()->text(), QString());
    QVERIFY(r.inputFieldPassword()->password());
    QVERIFY(r.inputFieldConfirmPassword()->password());
}

void TestRegisterPanel::userNameInputIsLowerCased()
{
    AccountFixture f;
    openRegistration(f);
    f.registration().inputFieldUsername()->userEdit(QStringLiteral("AnnPlayer"));
    QCOMPARE(f.registration().inputFieldUsername()->text(), QStringLiteral("annplayer"));
    f.registration().inputFieldName()->userEdit(QStringLiteral("Ann Player"));
    QCOMPARE(f.registration().inputFieldName()->text(), QStringLiteral("Ann Player"));
}

// The whole serialized body is compared, so an extra or missing key fails as well as a wrong
// value. The quotes in the name check escaping, and the capitals in the e-mail address and the
// blanks in the phone show that both are sent as typed.
void TestRegisterPanel::requestIsExact()
{
    AccountFixture f;
    openRegistration(f);
    Form form;
    form.name = QStringLiteral("Ann \"Ace\" Player");
    form.email = QStringLiteral("Ann.P@Example.com");
    form.phone = QStringLiteral("+1 555 010 0100");
    fill(f, form);
    f.registration().inputFieldUsername()->setText(QStringLiteral("AnnP")); // set by code: still sent lower case
    f.registration().btnRegister()->click();
    QCOMPARE(f.server.emitCount(), 1u);
    // The count above has already ended the test if nothing was emitted, so the pointer is read
    // only when there is a request behind it.
    const fakes::Emitted *sent = f.server.lastEmit();
    QCOMPARE(sent->nsp, std::string("/"));
    QCOMPARE(sent->event, std::string("RegisterPlayer"));
    Json expected = Json::object();
    expected["name"] = "Ann \"Ace\" Player";
    expected["username"] = "annp";
    expected["password"] = "secret1";
    expected["email"] = "Ann.P@Example.com";
    expected["phone"] = "+1 555 010 0100";
    expected["device_id"] = f.device.deviceId.toStdString();
    expected["os"] = Utility::GetOSName().toStdString();
    expected["appVersion"] = HOLDEM_VERSION;
    QCOMPARE(sent->json, expected.dump());
    QVERIFY(f.loaderShown());
    QCOMPARE(f.ui->loader()->txtMessage()->text(), QString());
}

void TestRegisterPanel::unreachableIsCheckedFirst()
{
    AccountFixture f;
    openRegistration(f);
    f.device.state = Device::State::disconnected;
    f.registration().btnRegister()->click(); // an empty form, but the network comes first
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Internet connection not available."));
    QCOMPARE(f.registration().TxtError()->text(), QString());
    // Now the form is valid, so the missing connection is the only thing left to hold the request
    // back. emitCount covers every event, not just RegisterPlayer.
    fill(f, Form{});
    f.registration().btnRegister()->click();
    QCOMPARE(f.server.emitCount(), 0u);
}

void TestRegisterPanel::successReturnsToLoginWithoutLoggingIn()
{
    AccountFixture f;
    openRegistration(f);
    fill(f, Form{});
    f.registration().btnRegister()->click();
    // Put up before the answer arrives so that its removal by the success path can be seen.
    f.ui->DisplayMessagePanel(QStringLiteral("an older message"));
    QVERIFY(f.server.answerLast("RegisterPlayer", plain("success", "Registration successful.")));
    QVERIFY(!f.loaderShown());
    QVERIFY(!f.messageShown());
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.registration().activeSelf());
    // Not logged in: nothing asked, nothing saved; the login screen has the
    // new name and says the account exists.
    QCOMPARE(f.server.countOf("LoginPlayer"), 0u);
    QCOMPARE(f.saved().PlayerId, QString());
    QCOMPARE(f.saved().Username, QString());
    QCOMPARE(f.login().LoginUsername()->text(), Form{}.username.toLower());
    QCOMPARE(f.login().LoginPassword()->text(), QString());
    QCOMPARE(f.login().txtNotice()->text(), QStringLiteral("Account created. Log in to play."));
    // The sum is zero only if the credential store was neither written nor cleared.
    QCOMPARE(f.credentials.writes + f.credentials.removes, 0);
    // Gives a delayed step, such as a login that follows by timer, time to run before the game
    // selection is checked.
    f.clock.advance(5);
    QVERIFY(!f.gameSelection->activeInHierarchy());
}

void TestRegisterPanel::refusalShowsTheServerMessage_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("user name taken") << QByteArray(R"([{"status":"failed","message":"Username is already taken.","statusCode":"409"}])")
                                     << "Username is already taken.";
    // A number where the message text belongs makes the answer undecodable, so the generic text is
    // shown. An empty argument list ends the same way.
    QTest::newRow("undecodable") << QByteArray(R"([{"status":"failed","message":7}])") << "Something went wrong.";
    QTest::newRow("no arguments") << QByteArray("[]") << "Something went wrong.";
}

void TestRegisterPanel::refusalShowsTheServerMessage()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    AccountFixture f;
    openRegistration(f);
    fill(f, Form{});
    f.registration().btnRegister()->click();
    QVERIFY(f.server.answerLast(Json::parse(answer.toStdString())));
    QVERIFY(!f.loaderShown());
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), message);
    QVERIFY(f.registration().activeInHierarchy()); // the player may correct the form
    // Unlike a reopened screen, a refused one keeps its input.
    QCOMPARE(f.registration().inputFieldName()->text(), QStringLiteral("Ann Player"));
}

void TestRegisterPanel::recoveryAddress_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("sent");
    // Both the address rule and the request leave the capitals alone: what is sent is what was
    // typed.
    QTest::newRow("valid, sent as typed") << "Ann.P@Example.co.uk" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("four-letter last label") << "ann@example.info" << false;
    QTest::newRow("no at sign") << "ann" << false;
}

void TestRegisterPanel::recoveryAddress()
{
    QFETCH(QString, email);
    QFETCH(bool, sent);
    AccountFixture f;
    openRecovery(f);
    f.recovery().ValidEmail()->userEdit(email);
    f.recovery().btnSubmit()->click();
    QCOMPARE(f.recovery().ErrorText()->text(), sent ? QString() : Msg::EmailInvalid);
    QCOMPARE(f.server.emitCount(), sent ? 1u : 0u);
    QVERIFY(!f.loaderShown()); // recovery shows no loader
    // A refused address has emitted nothing, so there is no last request to look into.
    if (!sent)
        return;
    QCOMPARE(f.server.lastEmit()->event, std::string("playerForgotPassword"));
    Json expected = Json::object();
    expected["email"] = email.toStdString();
    QCOMPARE(f.server.lastEmit()->json, expected.dump());
}

// An untouched field is empty and so already invalid. One error at time zero stands at 1.29 s and
// is gone at 1.31 s, the same 1.3 s wait as on the registration screen.
void TestRegisterPanel::recoveryErrorClearsAfterOnePointThreeSeconds()
{
    AccountFixture f;
    openRecovery(f);
    f.recovery().btnSubmit()->click();
    QCOMPARE(f.recovery().ErrorText()->text(), Msg::EmailInvalid);
    f.clock.advance(1.29);
    QCOMPARE(f.recovery().ErrorText()->text(), Msg::EmailInvalid);
    f.clock.advance(0.02);
    QCOMPARE(f.recovery().ErrorText()->text(), QString());
}

void TestRegisterPanel::recoveryUnreachableSendsNothing()
{
    AccountFixture f;
    openRecovery(f);
    f.device.state = Device::State::disconnected;
    f.recovery().btnSubmit()->click(); // invalid too, but the network is checked first
    QCOMPARE(f.message(), QStringLiteral("Internet connection not available."));
    QCOMPARE(f.recovery().ErrorText()->text(), QString());
    QCOMPARE(f.server.emitCount(), 0u);
}

void TestRegisterPanel::recoverySuccess()
{
    AccountFixture f;
    // Set beforehand so that its removal on success can be seen; recoveryFailure starts from the
    // same value and expects it to stay.
    f.saved().password = QStringLiteral("old-secret");
    openRecovery(f);
    f.recovery().ValidEmail()->userEdit(QStringLiteral("ann@example.com"));
    f.recovery().btnSubmit()->click();
    const std::string text =
        "If an account uses this e-mail address, password recovery instructions have been sent to it.";
    QVERIFY(f.server.answerLast("playerForgotPassword", plain("success", text)));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QString::fromStdString(text));
    QCOMPARE(f.saved().password, QString());
    QCOMPARE(f.recovery().ValidEmail()->text(), QString());
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.recovery().activeSelf());
}

void TestRegisterPanel::recoveryFailure()
{
    AccountFixture f;
    f.saved().password = QStringLiteral("old-secret");
    openRecovery(f);
    f.recovery().ValidEmail()->userEdit(QStringLiteral("ann@example.com"));
    f.recovery().btnSubmit()->click();
    QVERIFY(f.server.answerLast("playerForgotPassword", plain("failed", "Email is invalid.")));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("Email is invalid."));
    QCOMPARE(f.saved().password, QStringLiteral("old-secret"));
    QCOMPARE(f.recovery().ValidEmail()->text(), QStringLiteral("ann@example.com"));
    QVERIFY(f.recovery().activeInHierarchy());

    // An unreadable answer says so.
    f.ui->HidePopup();
    // The address is still in the field after the refusal, so a second click sends a new request
    // without typing. The popup is hidden first so that the message checked next comes from the
    // second answer.
    f.recovery().btnSubmit()->click();
    // The status is a boolean here, not a text, and there is no message, so the answer cannot be
    // decoded.
    QVERIFY(f.server.answerLast("playerForgotPassword", Json::parse(R"([{"status":true}])")));
    QCOMPARE(f.message(), QStringLiteral("Something went wrong."));
}

void TestRegisterPanel::backButtonsReturnToLogin()
{
    AccountFixture f;
    openRegistration(f);
    f.registration().btnBack()->click();
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.registration().activeSelf());
    openRecovery(f);
    f.recovery().btnBack()->click();
    QVERIFY(f.login().activeInHierarchy());
    QVERIFY(!f.recovery().activeSelf());
}

// Runs under QCoreApplication, so no display is needed. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestRegisterPanel)
#include "tst_registerpanel.moc"
