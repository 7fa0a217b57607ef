// The login and registration forms: a validation message names the input it
// is about and stays until the player edits or tries again (the
// registration's also goes by itself after ErrorDisplaySeconds); the login
// screen says once when the device cannot keep a remembered password.

#include <QTest>

#include "AccountFixture.h"
#include "account/AccountMessages.h"
#include "account/PlayerLoginResponse.h"
#include "net/RecordCodec.h"

namespace {
using Login = Constants::Messages::Login;
using Register = Constants::Messages::Register;

net::Json loginSuccess()
{
    PlayerLoginResponse r;
    r.username = QStringLiteral("demo");
    r.id = r.playerId = QStringLiteral("p-42");
    return fakes::Ack({{"status", "success"}, {"result", net::EncodeRecord(r)}, {"message", "ok"}, {"statusCode", "200"}});
}
} // namespace

class TestAccountForms : public QObject {
    Q_OBJECT

private slots:
    void loginMessageByItsField_data();
    void loginMessageByItsField();
    void registrationMessageByItsField_data();
    void registrationMessageByItsField();
    void passwordNotKeptIsSaidOnce();
};

void TestAccountForms::loginMessageByItsField_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("no name") << "" << "secret1" << Login::UsernameEmpty << "LoginUsername";
    QTest::newRow("no password") << "demo" << "" << Login::PasswordEmpty << "LoginPassword";
    QTest::newRow("short password") << "demo" << "12345" << Login::PasswordTooShort << "LoginPassword";
}

void TestAccountForms::loginMessageByItsField()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, field);
    AccountFixture f;
    f.login().LoginUsername()->userEdit(username);
    f.login().LoginPassword()->userEdit(password);
    f.login().btnLogin()->click();
    QCOMPARE(f.login().txtMessage()->text(), message);
    QCOMPARE(f.login().errorField(), field);
    f.clock.advance(30);
    QCOMPARE(f.login().txtMessage()->text(), message);
    // The next edit takes it away.
    f.login().LoginPassword()->userEdit(password + QStringLiteral("x"));
    QCOMPARE(f.login().txtMessage()->text(), QString());
    QCOMPARE(f.login().errorField(), QString());
}

void TestAccountForms::registrationMessageByItsField_data()
{
    QTest::addColumn<int>("emptied"); // the input left wrong, by order on the form
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("name") << 0 << Register::NameEmpty << "inputFieldName";
    QTest::newRow("user name") << 1 << Register::UsernameEmpty << "inputFieldUsername";
    QTest::newRow("mobile") << 2 << Register::MobileEmpty << "inputFieldPhone";
    QTest::newRow("e-mail") << 3 << Register::EmailInvalid << "inputFieldEmail";
    QTest::newRow("password") << 4 << Register::PasswordEmpty << "inputFieldPassword";
    QTest::newRow("confirmation") << 5 << Register::ConfirmPasswordEmpty << "inputFieldConfirmPassword";
}

void TestAccountForms::registrationMessageByItsField()
{
    QFETCH(int, emptied);
    QFETCH(QString, message);
    QFETCH(QString, field);
    AccountFixture f;
    f.login().OnRegisterButtonTap();
    RegisterPanel &r = f.registration();
    ui::InputField *inputs[] = {r.inputFieldName(), r.inputFieldUsername(), r.inputFieldPhone(),
                                r.inputFieldEmail(), r.inputFieldPassword(), r.inputFieldConfirmPassword()};
    const QString values[] = {QStringLiteral("Ann"), QStringLiteral("ann"), QStringLiteral("0123456789"),
                              QStringLiteral("ann@example.com"), QStringLiteral("secret1"), QStringLiteral("secret1")};
    for (int i = 0; i < 6; ++i)
        inputs[i]->userEdit(i == emptied ? QString() : values[i]);
    r.btnRegister()->click();
    QCOMPARE(r.TxtError()->text(), message);
    QCOMPARE(r.errorField(), field);
    // The registration keeps its own timing...
    f.clock.advance(Constants::Messages::ErrorDisplaySeconds);
    QCOMPARE(r.TxtError()->text(), QString());
    QCOMPARE(r.errorField(), QString());
    // ...and an edit takes the message away sooner.
    r.btnRegister()->click();
    QCOMPARE(r.errorField(), field);
    inputs[emptied]->userEdit(QStringLiteral("a"));
    QCOMPARE(r.TxtError()->text(), QString());
    QCOMPARE(r.errorField(), QString());
}

void TestAccountForms::passwordNotKeptIsSaidOnce()
{
    AccountFixture f;
    f.credentials.available = false; // a desktop without a keyring
    QCOMPARE(f.login().txtRememberNote()->text(), QString());
    f.login().LoginUsername()->userEdit(QStringLiteral("demo"));
    f.login().LoginPassword()->userEdit(QStringLiteral("demo123"));
    f.login().RememberMe()->userSetIsOn(true);
    f.login().btnLogin()->click();
    QVERIFY(f.server.answerLast(loginSuccess()));
    // The next start finds the choice without the password, and says why.
    f.start();
    QVERIFY(f.login().RememberMe()->isOn());
    QCOMPARE(f.login().LoginPassword()->text(), QString());
    QCOMPARE(f.login().txtRememberNote()->text(), QStringLiteral("The password cannot be kept on this device."));
    // Once: after this login it is not said again.
    f.login().LoginPassword()->userEdit(QStringLiteral("demo123"));
    f.login().btnLogin()->click();
    QVERIFY(f.server.answerLast(loginSuccess()));
    f.ui->Reset();
    QVERIFY(f.login().activeInHierarchy());
    QCOMPARE(f.login().txtRememberNote()->text(), QString());
}

QTEST_GUILESS_MAIN(TestAccountForms)
#include "tst_account_forms.moc"
