/*
 * Stores, reads back and removes passwords through the system keyring, first with the credential
 * store alone and then with SaveLoad on top of it. Each test begins by checking its surroundings
 * and skips when they do not fit: two need a working keyring, the third a bus address that leads
 * nowhere, so covering them all takes runs with different addresses. LocalSaveData::current is
 * shared by the whole process and has to be cleared by hand wherever a fresh start is meant.
 */
#include "KeychainCredentialStore.h"
#include "LocalSaveData.h"
#include "LoginSaved.h"
#include "SaveLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Against the real credential store. Run through with_keyring.sh, which
// provides a private session bus with an unlocked, throw-away keyring.
class TestKeychain : public QObject {
    Q_OBJECT

private slots:
    void writeReadRemove();
    void saveLoadWithKeyring();
    void unavailableStore();

private:
    // A service name of this run only, so nothing else in a keyring is touched.
    static QString service() { return QStringLiteral("HoldemTest-%1").arg(QCoreApplication::applicationPid()); }
    // Tries a real write, since a bus address alone does not prove that a keyring answers.
    // Removing the probe leaves the entry empty, which the first read in writeReadRemove relies
    // on.
    static bool keyringUsable(KeychainCredentialStore &store) { return store.write(QStringLiteral("probe")) && store.remove(); }
};

void TestKeychain::writeReadRemove()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no session bus: run through with_keyring.sh");
    KeychainCredentialStore store(service());
    if (!keyringUsable(store))
        QSKIP("no usable secret service on this machine");

    QCOMPARE(store.read(), std::nullopt);
    QVERIFY(store.write(QStringLiteral("pä$$wörd 🂡")));
    QCOMPARE(store.read(), std::optional<QString>(QStringLiteral("pä$$wörd 🂡")));
    // Writing again replaces the entry; no remove is needed in between.
    QVERIFY(store.write(QStringLiteral("second")));
    QCOMPARE(store.read(), std::optional<QString>(QStringLiteral("second")));
    // A second store under another key does not see the first one's password.
    KeychainCredentialStore other(service(), QStringLiteral("OtherKey"));
    QCOMPARE(other.read(), std::nullopt);
    QVERIFY(store.remove());
    QCOMPARE(store.read(), std::nullopt);
    QVERIFY(store.remove()); // nothing stored is fine
}

void TestKeychain::saveLoadWithKeyring()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        QSKIP("no session bus: run through with_keyring.sh");
    KeychainCredentialStore store(service());
    if (!keyringUsable(store))
        QSKIP("no usable secret service on this machine");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    LocalSaveData::current = {};
    {
        SaveLoad saveLoad(dir.path(), store);
        LoginSaved login;
        // Loading from the empty directory first follows the order of a first start, before any
        // file exists.
        saveLoad.LoadGame(login);
        login.Username = QStringLiteral("alice");
        login.password = QStringLiteral("Keyring-Pw-1");
        login.isRememberMe = true;
        saveLoad.SaveGame(login);
        QFile file(saveLoad.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file must not hold the password, so the one loaded further down can only have come
        // from the keyring.
        QVERIFY(!file.readAll().contains("Keyring-Pw-1"));
    }
    // Plays a restart: with the shared data cleared and new store and SaveLoad objects, only the
    // file and the keyring entry can supply the values.
    LocalSaveData::current = {};
    KeychainCredentialStore restarted(service());
    SaveLoad saveLoad(dir.path(), restarted);
    LoginSaved login;
    saveLoad.LoadGame(login);
    QCOMPARE(login.Username, QStringLiteral("alice"));
    QCOMPARE(login.password, QStringLiteral("Keyring-Pw-1"));
    QCOMPARE(login.isRememberMe, true);

    // Saving without the remember flag also deletes the stored password, not just the flag in the
    // file.
    login.isRememberMe = false;
    saveLoad.SaveGame(login);
    QCOMPARE(restarted.read(), std::nullopt);
}

void TestKeychain::unavailableStore()
{
    // Registered with a session bus address that leads nowhere.
    if (!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(QStringLiteral("/nonexistent")))
        QSKIP("needs DBUS_SESSION_BUS_ADDRESS pointing at a missing bus");
    KeychainCredentialStore store(service(), QStringLiteral("SavedLoginPassword"), 3000);
    // A failed write is reported as false, while a failed read looks the same as having no
    // password stored.
    QVERIFY(!store.write(QStringLiteral("never-stored")));
    QCOMPARE(store.read(), std::nullopt);
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
