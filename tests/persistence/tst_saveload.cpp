/*
 * Checks that a saved login survives a restart, with the user name and remember-me flag in a file
 * and the password in a credential store. Each test starts from init(), which gives it a new
 * temporary folder, a reset fake store and a cleared process-wide mirror. A typical test loads
 * once so that the file exists, saves through SaveLoad, then calls restart() and compares what
 * comes back. Along the way it looks at the decoded file, its raw bytes, the mirror and the
 * store's counters. The last tests cover the preference stores and do not use SaveLoad.
 */
#include "LocalSaveData.h"
#include "LoginSaved.h"
#include "MemoryCredentialStore.h"
#include "MemoryPreferenceStore.h"
#include "NrbfBytes.h"
#include "NrbfCodec.h"
#include "SaveLoad.h"
#include "SettingsPreferenceStore.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QByteArray fixture(const char *name)
{
    // HOLDEM_TEST_DATA_DIR must expand to a string literal, because it is joined with the literal
    // next to it at compile time.
    QFile file(QStringLiteral(HOLDEM_TEST_DATA_DIR "/persistence/") + QLatin1StringView(name));
    // Stops the whole run, since returning empty bytes would quietly turn a missing fixture into a
    // different test input.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Every message logged while it lives, to prove what never reaches the log.
class LogRecorder {
public:
    // Sets active_ before installing the handler, because handle() uses the pointer without a
    // check. Only one recorder may live at a time: a second would take over active_ and set it to
    // null when it ends.
    LogRecorder()
    {
        active_ = this;
        previous_ = qInstallMessageHandler(&LogRecorder::handle);
    }
    ~LogRecorder()
    {
        // The old handler goes back first, so no message can reach handle() once active_ is null.
        qInstallMessageHandler(previous_);
        active_ = nullptr;
    }
    QStringList lines;

private:
    // Static because Qt takes a plain function pointer, which is why the recorder is found through
    // active_. Messages are kept here and not passed on to the previous handler, so
    // QTest::ignoreMessage does not see them while a recorder lives.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message) { active_->lines << message; }
    static inline LogRecorder *active_ = nullptr;
    QtMessageHandler previous_ = nullptr;
};

// Matches anywhere in the message, so the text around this phrase may change without breaking the
// test.
const QRegularExpression unreadable(QStringLiteral("is unreadable, treated as empty"));

} // namespace

class TestSaveLoad : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firstStartCreatesEmptyFile();
    void firstStartCreatesDataFolder();
    void rememberMeOnPrefillsAfterRestart();
    void rememberMeOffStoresNoPassword();
    void gameSelectionLogoutClearsEverything();
    void lobbyLogoutKeepsRememberedCredentials();
    void userNameChangeRewritesFile();
    void passwordChangeUpdatesStore();
    void oldFileWithPasswordPrefillsAndMoves();
    void rememberedWithoutStoredPassword();
    void corruptFileTreatedAsEmpty_data();
    void corruptFileTreatedAsEmpty();
    void storeUnavailable();
    void saveWithoutFileDoesNothing();
    void writesLeaveOnlyTheFile();
    void passwordNeverLogged();

    void preferences_data();
    void preferences();
    void settingsPreferencesPersist();

private:
    // A restart: the process-wide mirror and the in-memory record start over.
    LoginSaved restart();
    nrbf::SavedLogin fileRecord() const;
    QByteArray fileBytes() const;
    void loadFirst();

    std::unique_ptr<QTemporaryDir> dir_;
    // SaveLoad works on this very object, which is how the tests can read its contents and
    // counters after a save. Declared before saveLoad_, so it is destroyed after it.
    MemoryCredentialStore store_;
    std::unique_ptr<SaveLoad> saveLoad_;
};

// Qt Test runs this before each test function and again before each data row, so rows do not see
// each other's files.
void TestSaveLoad::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Assigning over the object resets the stored password, the counters and the available flag
    // together. Without it, checks such as reads being 0 would depend on the order of the tests.
    store_ = MemoryCredentialStore();
    saveLoad_ = std::make_unique<SaveLoad>(dir_->path(), store_);
    LocalSaveData::current = {};
}

// Clears the mirror and loads into a new LoginSaved through a new SaveLoad, so whatever comes back
// can only stem from the file or the store. The folder and store_ stay as they are, just as they
// would outlive a real process, and the store's counters run on too.
LoginSaved TestSaveLoad::restart()
{
    LocalSaveData::current = {};
    LoginSaved login;
    saveLoad_ = std::make_unique<SaveLoad>(dir_->path(), store_);
    saveLoad_->LoadGame(login);
    return login;
}

// Reads the file from disk and decodes it. A file that does not decode yields a record with the
// marker name "<undecodable>", so the caller's comparison fails with a visible reason instead of
// matching an empty login.
nrbf::SavedLogin TestSaveLoad::fileRecord() const
{
    const nrbf::DecodeResult decoded = nrbf::decode(fileBytes());
    if (!decoded.ok())
        qWarning() << "file does not decode:" << decoded.error;
    return decoded.record.value_or(nrbf::SavedLogin{QStringLiteral("<undecodable>"), {}, false});
}

// A file that cannot be opened gives empty bytes, in which no search finds anything. Whether a
// real record was written is for fileRecord() to tell.
QByteArray TestSaveLoad::fileBytes() const
{
    QFile file(saveLoad_->filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tests that save call this first, because LoadGame creates the missing file and SaveGame writes
// only when one is there. The loaded login is thrown away.
void TestSaveLoad::loadFirst()
{
    LoginSaved login;
    saveLoad_->LoadGame(login);
}

void TestSaveLoad::firstStartCreatesEmptyFile()
{
    // An expected message that never arrives fails the test, so these two lines also check the
    // log. They have to be registered before LoadGame runs.
    QTest::ignoreMessage(QtDebugMsg, "File Does Not Exist");
    QTest::ignoreMessage(QtDebugMsg, "Create file from asset of data");
    LoginSaved login;
    // Set beforehand to show that loading resets the three saved fields but leaves the player id
    // alone.
    login.PlayerId = QStringLiteral("kept");
    saveLoad_->LoadGame(login);

    QCOMPARE(saveLoad_->filePath(), dir_->path() + QStringLiteral("/TessaroSavedData.dat"));
    QVERIFY(QFile::exists(saveLoad_->filePath()));
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QString(), QString(), false}));
    QCOMPARE(login.Username, QString());
    QCOMPARE(login.password, QString());
    QCOMPARE(login.isRememberMe, false);
    QCOMPARE(login.PlayerId, QStringLiteral("kept"));
    QCOMPARE(LocalSaveData::current, LocalSaveData{});
    // With remember-me off there is no password to look up, so the store must not be asked.
    QCOMPARE(store_.reads, 0);

    // The second start reads the file it created.
    const LoginSaved again = restart();
    QCOMPARE(again.Username, QString());
    QCOMPARE(again.isRememberMe, false);
}

// The folder is three levels below an existing one, so LoadGame has to create the whole path
// before it can write the file. A separate SaveLoad is used because the one from init() points at
// a folder that exists.
void TestSaveLoad::firstStartCreatesDataFolder()
{
    const QString folder = dir_->path() + QStringLiteral("/not/yet/there");
    SaveLoad nested(folder, store_);
    QTest::ignoreMessage(QtDebugMsg, "File Does Not Exist");
    QTest::ignoreMessage(QtDebugMsg, "Create file from asset of data");
    LoginSaved login;
    nested.LoadGame(login);
    QVERIFY(QFile::exists(folder + QStringLiteral("/TessaroSavedData.dat")));
}

void TestSaveLoad::rememberMeOnPrefillsAfterRestart()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);

    // The password ends up in the store alone: both the mirror and the file record carry an empty
    // one.
    QCOMPARE(LocalSaveData::current, (LocalSaveData{QStringLiteral("alice"), QString(), true}));
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("alice"), QString(), true}));
    // Searches the raw bytes as well, which would catch a password left outside the fields that
    // the decoder returns.
    QVERIFY(!fileBytes().contains("pw-One"));
    QCOMPARE(store_.stored, std::optional<QString>(QStringLiteral("pw-One")));

    const LoginSaved next = restart();
    QCOMPARE(next.Username, QStringLiteral("alice"));
    QCOMPARE(next.password, QStringLiteral("pw-One"));
    QCOMPARE(next.isRememberMe, true);
}

void TestSaveLoad::rememberMeOffStoresNoPassword()
{
    loadFirst();
    // First remembered, then a login without remember-me must forget it.
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);
    // Only the flag changes and the password is still in the login, so it is the flag that makes
    // SaveGame remove the stored password. The user name stays in the file and is still prefilled
    // after the restart.
    login.isRememberMe = false;
    saveLoad_->SaveGame(login);

    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("alice"), QString(), false}));
    QVERIFY(!fileBytes().contains("pw-One"));
    QCOMPARE(store_.stored, std::nullopt);

    const LoginSaved next = restart();
    QCOMPARE(next.Username, QStringLiteral("alice"));
    QCOMPARE(next.password, QString());
    QCOMPARE(next.isRememberMe, false);
}

void TestSaveLoad::gameSelectionLogoutClearsEverything()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    login.PlayerId = QStringLiteral("p1");
    saveLoad_->SaveGame(login);

    // This logout is an ordinary save of an emptied login. The cleared flag removes the stored
    // password, and the empty name overwrites the one in the file.
    login.Username.clear();
    login.password.clear();
    login.isRememberMe = false;
    login.PlayerId.clear();
    saveLoad_->SaveGame(login);

    QCOMPARE(store_.stored, std::nullopt);
    const LoginSaved next = restart();
    QCOMPARE(next.Username, QString());
    QCOMPARE(next.password, QString());
    QCOMPARE(next.isRememberMe, false);
}

void TestSaveLoad::lobbyLogoutKeepsRememberedCredentials()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    login.PlayerId = QStringLiteral("p1");
    saveLoad_->SaveGame(login);

    // The lobby logout only forgets the player id; even a save then keeps the rest.
    login.PlayerId.clear();
    saveLoad_->SaveGame(login);

    const LoginSaved next = restart();
    QCOMPARE(next.Username, QStringLiteral("alice"));
    QCOMPARE(next.password, QStringLiteral("pw-One"));
    QCOMPARE(next.isRememberMe, true);
    // The player id is not part of the saved record, so a new login comes back without one
    // whatever was saved.
    QCOMPARE(next.PlayerId, QString());
}

void TestSaveLoad::userNameChangeRewritesFile()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);
    // The name has 11 characters but takes 15 bytes in UTF-8, as each of the last four needs two.
    // A length counted in characters instead of bytes would show up here.
    login.Username = QStringLiteral("Alicja Żółć");
    saveLoad_->SaveGame(login);

    QCOMPARE(fileRecord().Username, std::optional<QString>(QStringLiteral("Alicja Żółć")));
    const LoginSaved next = restart();
    QCOMPARE(next.Username, QStringLiteral("Alicja Żółć"));
    QCOMPARE(next.password, QStringLiteral("pw-One"));
}

void TestSaveLoad::passwordChangeUpdatesStore()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);
    // The second save must replace the stored password, not keep the first because one is already
    // there.
    login.password = QStringLiteral("pw-Two");
    saveLoad_->SaveGame(login);

    QCOMPARE(store_.stored, std::optional<QString>(QStringLiteral("pw-Two")));
    QCOMPARE(restart().password, QStringLiteral("pw-Two"));
}

void TestSaveLoad::oldFileWithPasswordPrefillsAndMoves()
{
    {
        QFile file(saveLoad_->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixture("old_with_password.dat"));
    }
    LoginSaved login;
    saveLoad_->LoadGame(login);
    QCOMPARE(login.Username, QStringLiteral("alice"));
    QCOMPARE(login.password, QStringLiteral("s3cret"));
    QCOMPARE(login.isRememberMe, true);
    // Loading alone moves nothing: the password is still in the mirror, and the store has not been
    // touched.
    QCOMPARE(LocalSaveData::current, (LocalSaveData{QStringLiteral("alice"), QStringLiteral("s3cret"), true}));
    QCOMPARE(store_.reads, 0); // the file's password is used as it is

    // This save does the move. It writes the record again with an empty password and hands the
    // real one to the store.
    saveLoad_->SaveGame(login);
    QVERIFY(!fileBytes().contains("s3cret"));
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("alice"), QString(), true}));
    QCOMPARE(store_.stored, std::optional<QString>(QStringLiteral("s3cret")));

    const LoginSaved next = restart();
    QCOMPARE(next.password, QStringLiteral("s3cret"));
    // The count was 0 before the restart. The file no longer holds a password, so this load has to
    // ask the store, once.
    QCOMPARE(store_.reads, 1);
}

void TestSaveLoad::rememberedWithoutStoredPassword()
{
    {
        QFile file(saveLoad_->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(nrbfbytes::file(QStringLiteral("bob"), std::nullopt, true));
    }
    LoginSaved login;
    // A leftover value shows that LoadGame overwrites the password even when neither the file nor
    // the store has one.
    login.password = QStringLiteral("stale");
    saveLoad_->LoadGame(login);
    QCOMPARE(login.Username, QStringLiteral("bob"));
    QCOMPARE(login.password, QString());
    QCOMPARE(login.isRememberMe, true);
    // The flag is on and the file has no password, so the store is asked once and has nothing to
    // give. The flag stays on all the same.
    QCOMPARE(store_.reads, 1);
}

void TestSaveLoad::corruptFileTreatedAsEmpty_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray valid = fixture("old_with_password.dat");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("truncated") << valid.left(valid.size() / 2);
    QTest::newRow("garbage") << QByteArray("not a saved login at all");
    // The new name is as long as the old one, 13 characters, so any length before it still fits
    // and only the name itself is wrong.
    QTest::newRow("wrong class name") << QByteArray(valid).replace("LocalSaveData", "LocalSaveDatX");
    // Five bytes replace five, so the layout stays intact, but 0xFF and 0xFE never occur in UTF-8.
    // The escape ends before the z because z is not a hex digit; a letter from a to f there would
    // be read as part of it.
    QTest::newRow("unreadable string") << QByteArray(valid).replace("alice", "al\xFF\xFEz");
    // Begins with a complete valid record, so it is the size that must get it refused. Adding
    // maxFileSize bytes to a non-empty record is over the limit whatever the fixture's own size.
    QTest::newRow("too large") << valid + QByteArray(SaveLoad::maxFileSize, 'x');
}

void TestSaveLoad::corruptFileTreatedAsEmpty()
{
    QFETCH(QByteArray, bytes);
    {
        QFile file(saveLoad_->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The mirror and the login both start with old values, so the checks below prove that a failed
    // load clears them and does not just leave them unset.
    LocalSaveData::current = {QStringLiteral("old"), QString(), true};
    LoginSaved login;
    login.Username = QStringLiteral("before");
    login.password = QStringLiteral("before");
    login.isRememberMe = true;
    QTest::ignoreMessage(QtWarningMsg, unreadable);
    saveLoad_->LoadGame(login);
    QCOMPARE(login.Username, QString());
    QCOMPARE(login.password, QString());
    QCOMPARE(login.isRememberMe, false);
    QCOMPARE(LocalSaveData::current, LocalSaveData{});
    // The flag counts as off once the file is unreadable, so a password that may still be in the
    // store is not fetched.
    QCOMPARE(store_.reads, 0);

    // The broken file exists, so the next save replaces it with a valid one.
    login.Username = QStringLiteral("carol");
    login.password = QStringLiteral("pw");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("carol"), QString(), true}));
    QCOMPARE(restart().password, QStringLiteral("pw"));
}

void TestSaveLoad::storeUnavailable()
{
    loadFirst();
    store_.available = false;
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw-One");
    login.isRememberMe = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unavailable: the password is not remembered")));
    saveLoad_->SaveGame(login);

    // The write is tried and counted even though the store refuses it.
    QCOMPARE(store_.writes, 1);
    // A failing store does not stop the file from being written: name and flag are saved, and the
    // password is not put into the file as a substitute.
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("alice"), QString(), true}));
    QVERIFY(!fileBytes().contains("pw-One"));

    // restart() keeps store_ as it is, so the store is still unavailable and the password comes
    // back empty while the flag stays on.
    const LoginSaved next = restart();
    QCOMPARE(next.Username, QStringLiteral("alice"));
    QCOMPARE(next.password, QString());
    QCOMPARE(next.isRememberMe, true);

    // Turning the flag off needs the store as well, to remove the password. That fails with its
    // own warning, yet the file still records the new flag.
    login.isRememberMe = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unavailable: could not forget")));
    saveLoad_->SaveGame(login);
    QCOMPARE(fileRecord(), (nrbf::SavedLogin{QStringLiteral("alice"), QString(), false}));
}

void TestSaveLoad::saveWithoutFileDoesNothing()
{
    // A mirror value that differs from the login shows that SaveGame returns before it changes
    // anything, be it file, store or mirror.
    LocalSaveData::current = {QStringLiteral("mirror"), QString(), false};
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    login.password = QStringLiteral("pw");
    login.isRememberMe = true;
    saveLoad_->SaveGame(login);
    QVERIFY(!QFile::exists(saveLoad_->filePath()));
    QCOMPARE(store_.writes + store_.removes, 0);
    QCOMPARE(LocalSaveData::current, (LocalSaveData{QStringLiteral("mirror"), QString(), false}));
}

void TestSaveLoad::writesLeaveOnlyTheFile()
{
    loadFirst();
    LoginSaved login;
    login.Username = QStringLiteral("alice");
    // Saving repeatedly would pile up temporary or backup files if a write left them behind.
    // Hidden entries are listed too, so a dot file would also fail the check.
    for (int i = 0; i < 3; ++i)
        saveLoad_->SaveGame(login);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("TessaroSavedData.dat")});
}

// Takes the password through the paths that log or handle it: loading it from an old file, moving
// it to the store, a refusing store, a damaged file and a missing file. The recorder must exist
// before the first of these.
void TestSaveLoad::passwordNeverLogged()
{
    const QString secret = QStringLiteral("Sup3rSecretPw");
    LogRecorder log;
    {
        QFile file(saveLoad_->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(nrbfbytes::file(QStringLiteral("alice"), secret, true));
    }
    LoginSaved login;
    saveLoad_->LoadGame(login);
    QCOMPARE(login.password, secret);
    saveLoad_->SaveGame(login);
    store_.available = false;
    saveLoad_->SaveGame(login);
    {
        QFile file(saveLoad_->filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Cutting three bytes off the end makes the record incomplete, which sends LoadGame down
        // its unreadable-file path.
        file.write(nrbfbytes::file(QStringLiteral("alice"), secret, true).chopped(3));
    }
    saveLoad_->LoadGame(login);
    QFile::remove(saveLoad_->filePath());
    // The mirror holds the password while the file is gone, so the file that LoadGame now creates
    // must not take it over from there. The last check of this test looks for exactly that.
    LocalSaveData::current = {QStringLiteral("alice"), secret, true};
    saveLoad_->LoadGame(login);

    // Keeps the loop below from passing on an empty list. Four messages are due: one from the
    // refusing store, one for the damaged file and two for creating the missing one.
    QVERIFY(log.lines.size() >= 4);
    for (const QString &line : std::as_const(log.lines))
        QVERIFY2(!line.contains(secret), qPrintable(line));
    QVERIFY(!fileBytes().contains(secret.toUtf8()));
}

void TestSaveLoad::preferences_data()
{
    QTest::addColumn<bool>("settings"); // QSettings-backed store, else the in-memory fake
    QTest::newRow("QSettings") << true;
    QTest::newRow("memory") << false;
}

// Runs the same checks on both stores through the PreferenceStore interface, so the in-memory fake
// cannot drift from the store it stands in for.
void TestSaveLoad::preferences()
{
    QFETCH(bool, settings);
    std::unique_ptr<PreferenceStore> store;
    if (settings)
        store = std::make_unique<SettingsPreferenceStore>(dir_->filePath(QStringLiteral("prefs.ini")));
    else
        store = std::make_unique<MemoryPreferenceStore>();

    for (const QString &key : {PreferenceKeys::Sound, PreferenceKeys::Vibration, PreferenceKeys::PushNotification}) {
        QVERIFY(!store->has(key));
        QCOMPARE(store->getInt(key, 1), 1);
        store->setInt(key, 0);
        QVERIFY(store->has(key));
        // The default 1 differs from the stored 0, so a store that took 0 for "not set" would fail
        // here.
        QCOMPARE(store->getInt(key, 1), 0);
        store->setInt(key, 1);
        QCOMPARE(store->getInt(key), 1);
    }
    QVERIFY(!store->has(PreferenceKeys::CUSTOM_URL));
    QCOMPARE(store->getString(PreferenceKeys::CUSTOM_URL), QString());
    store->setString(PreferenceKeys::CUSTOM_URL, QStringLiteral("https://example.test:3000"));
    QCOMPARE(store->getString(PreferenceKeys::CUSTOM_URL), QStringLiteral("https://example.test:3000"));
    // A text where an integer belongs is treated as missing.
    store->setString(PreferenceKeys::Sound, QStringLiteral("loud"));
    // Sound last held the integer 1, so getting 7 proves that the default is used, not the old
    // number or a 0 from a failed conversion.
    QCOMPARE(store->getInt(PreferenceKeys::Sound, 7), 7);
}

void TestSaveLoad::settingsPreferencesPersist()
{
    const QString path = dir_->filePath(QStringLiteral("prefs.ini"));
    {
        SettingsPreferenceStore store(path);
        store.setInt(PreferenceKeys::Vibration, 0);
        store.setString(PreferenceKeys::CUSTOM_URL, QStringLiteral("http://127.0.0.1:1"));
        // Writes the values to disk before the store goes away at the end of the block.
        store.sync();
    }
    SettingsPreferenceStore reopened(path);
    QCOMPARE(reopened.getInt(PreferenceKeys::Vibration, 1), 0);
    QCOMPARE(reopened.getString(PreferenceKeys::CUSTOM_URL), QStringLiteral("http://127.0.0.1:1"));
    // The keys are stored under their exact names.
    QSettings raw(path, QSettings::IniFormat);
    // Exactly two keys means that nothing extra is written. A group would show in the name, as in
    // "group/Vibration", and fail the checks below.
    QCOMPARE(raw.allKeys().size(), 2);
    QVERIFY(raw.contains(QStringLiteral("Vibration")));
    QVERIFY(raw.contains(QStringLiteral("CUSTOM_URL")));
}

// Runs on QCoreApplication, so the tests need no display. The .moc include must follow because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestSaveLoad)
#include "tst_saveload.moc"
