/*
 * Checks the UIManager as a whole: start-up state, message and loader panels, the loader's
 * watchdog, screen changes, the back key, shared images, sound and the log switch. Most tests use
 * ShellFixture, whose construction already starts the shell, then call the manager or click its
 * buttons and read the node tree. The two log tests build the manager by hand, because the switch
 * has to be set before Start. Timed behaviour is reached by advancing a virtual clock, and
 * CapturedLog takes over Qt's process-wide message handler to see what is logged.
 */
#include <algorithm>

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include "HomePanel.h"
#include "ShellFixture.h"
#include "LogReporter.h"
#include "account/LoginPanel.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/SaveLoad.h"
#include "shell/sound/SettingsPanel.h"
#include "shell/sound/SoundManager.h"
#include "shell/sound/SoundSource.h"

// Every shell must be destroyed before its test returns: instanceFollowsTheLiveShell expects no
// instance when it begins.
class TestUIManager : public QObject {
    Q_OBJECT

private slots:
    void startUpInOrder();
    void instanceFollowsTheLiveShell();
    void messagePanelReplacesListeners_data();
    void messagePanelReplacesListeners();
    void confirmationForms();
    void informationPanelHasNoButtons();
    void watchdog_data();
    void watchdog();
    void watchdogOkRejoins();
    void panelsDrawLastAndScaleOverTheLoginContainer();
    void resetReturnsToTheLoginContainer();
    void orientationFollowsTheLoginContainer();
    void backKeyQuitsOnceAfterTwoSeconds_data();
    void backKeyQuitsOnceAfterTwoSeconds();
    void backKeyIgnoredAwayFromLogin_data();
    void backKeyIgnoredAwayFromLogin();
    void currencyImages_data();
    void currencyImages();
    void profilePicture();
    void homePanelStoresTheAddressAndReconnects();
    void soundSwitchedOnIsHeardAtOnce();
    void logViewerFollowsTheLogSwitch_data();
    void logViewerFollowsTheLogSwitch();
    void logLinesFollowTheLogSwitch_data();
    void logLinesFollowTheLogSwitch();
};

namespace {
// Every line that reaches the platform log while it lives.
struct CapturedLog {
    // The text is a copy, since the handler's arguments are only valid during the call.
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
    };
    // live is set before the handler is installed, so a message that arrives at once already has a
    // place to go.
    CapturedLog()
    {
        live = this;
        previous = qInstallMessageHandler(&CapturedLog::handle);
    }
    // Runs in the reverse order of the constructor: the old handler is back before live is
    // cleared.
    ~CapturedLog()
    {
        qInstallMessageHandler(previous);
        live = nullptr;
    }
    // Qt takes a plain function pointer without user data, so this is static and finds its object
    // through live. Messages are only stored, not passed on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The context may carry no category, and a null pointer must not be read as text.
        if (live)
            live->lines.append({type, QString::fromLatin1(context.category ? context.category : ""), text});
    }
    // Searches the text of every captured line, whatever its severity or category.
    bool has(const QString &part) const
    {
        return std::any_of(lines.begin(), lines.end(), [&part](const Line &l) { return l.text.contains(part); });
    }
    // Picks only debug and info lines of the "holdem." categories. Warnings are left out because
    // they are expected even with logging off, and lines from Qt itself do not count.
    QStringList diagnostics() const
    {
        QStringList out;
        for (const Line &l : lines)
            if ((l.type == QtDebugMsg || l.type == QtInfoMsg) && l.category.startsWith(u"holdem."))
                out << l.category + QStringLiteral(": ") + l.text;
        return out;
    }
    // There is one pointer for the process, so only one CapturedLog may exist at a time.
    static inline CapturedLog *live = nullptr;
    QtMessageHandler previous = nullptr;
    QList<Line> lines;
};
} // namespace

// Looks at the state that start-up leaves behind: the saved file, the device settings, one
// connection request, and the login container shown in portrait without loader or message.
void TestUIManager::startUpInOrder()
{
    ShellFixture f;
    // The saved login file exists after the first start.
    QVERIFY(QFile::exists(f.dir.path() + QStringLiteral("/TessaroSavedData.dat")));
    QVERIFY(f.device.keepScreenOn);
    QVERIFY(f.device.runInBackground);
    QCOMPARE(f.server().connectRequests().size(), std::size_t(1));
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(f.ui->safeArea()->activeInHierarchy());
    QVERIFY(f.ui->BackgroundImage()->activeInHierarchy());
    QVERIFY(!f.loaderShown());
    QVERIFY(!f.messageShown());
    QVERIFY(f.ui->portrait());
    // The pieces are joined at compile time, so HOLDEM_VERSION has to be a string literal.
    QCOMPARE(f.ui->versionText(), QStringLiteral("v" HOLDEM_VERSION "a"));
}

void TestUIManager::instanceFollowsTheLiveShell()
{
    QCOMPARE(UIManager::Instance(), nullptr);
    {
        // The inner scope destroys the shell, so the last check sees the pointer after the manager
        // is gone.
        ShellFixture f;
        QCOMPARE(UIManager::Instance(), f.ui.get());
    }
    QCOMPARE(UIManager::Instance(), nullptr);
}

void TestUIManager::messagePanelReplacesListeners_data()
{
    QTest::addColumn<bool>("withAction");
    QTest::newRow("with an action") << true;
    QTest::newRow("without an action: OK closes") << false;
}

// Opens two messages in a row without closing the first. The second must replace both the text and
// the OK action; if listeners added up, one click would run both.
void TestUIManager::messagePanelReplacesListeners()
{
    QFETCH(bool, withAction);
    ShellFixture f;
    int first = 0, second = 0;
    f.ui->DisplayMessagePanel(QStringLiteral("first"), [&] { ++first; });
    if (withAction)
        f.ui->DisplayMessagePanel(QStringLiteral("second"), [&] { ++second; });
    else
        f.ui->DisplayMessagePanel(QStringLiteral("second"));
    QVERIFY(f.messageShown());
    QCOMPARE(f.message(), QStringLiteral("second"));
    QVERIFY(f.panel().btnOK()->activeInHierarchy());
    // All three buttons belong to the same panel, so a plain message has to hide the two that a
    // confirmation uses.
    QVERIFY(!f.panel().btnAffirmativeAction()->activeInHierarchy());
    QVERIFY(!f.panel().btnNegativeAction()->activeInHierarchy());
    QCOMPARE(f.panel().txtOKButton()->text(), QStringLiteral("OK"));
    f.panel().btnOK()->click();
    QCOMPARE(first, 0); // replaced, never accumulated
    QCOMPARE(second, withAction ? 1 : 0);
    QCOMPARE(f.messageShown(), withAction); // an action decides itself whether to close
}

// Compares the two forms of confirmation. The short one has the captions Yes and No and closes by
// itself; the captioned one leaves closing to its actions.
void TestUIManager::confirmationForms()
{
    ShellFixture f;
    QStringList log;
    f.ui->DisplayConfirmationPanel(QStringLiteral("Leave?"), [&] { log << "yes"; });
    QCOMPARE(f.panel().txtAffirmativeButton()->text(), QStringLiteral("Yes"));
    QCOMPARE(f.panel().txtNegativeButton()->text(), QStringLiteral("No"));
    QVERIFY(!f.panel().btnOK()->activeInHierarchy());
    f.panel().btnAffirmativeAction()->click();
    QCOMPARE(log, QStringList{"yes"});
    QVERIFY(!f.messageShown()); // "Yes" runs its action, then closes

    // The "yes2" action must not run when No is pressed. The final comparison of the log proves
    // it, since "yes2" is missing there.
    f.ui->DisplayConfirmationPanel(QStringLiteral("Leave?"), [&] { log << "yes2"; });
    f.panel().btnNegativeAction()->click(); // no negative action: just closes
    QVERIFY(!f.messageShown());

    // The captioned form: each button runs only its action; the panel stays.
    f.ui->DisplayConfirmationPanel(QStringLiteral("Exit?"), QStringLiteral("Update"), QStringLiteral("Exit Game"),
                                   [&] { log << "update"; }, [&] { log << "exit"; });
    QCOMPARE(f.panel().txtAffirmativeButton()->text(), QStringLiteral("Update"));
    QCOMPARE(f.panel().txtNegativeButton()->text(), QStringLiteral("Exit Game"));
    // Both buttons can be clicked in turn because the first click leaves the panel open.
    f.panel().btnAffirmativeAction()->click();
    f.panel().btnNegativeAction()->click();
    QVERIFY(f.messageShown());
    QCOMPARE(log, (QStringList{"yes", "update", "exit"}));
}

// This is a panel of its own, separate from messagePanel, and it goes away only when the shell
// hides it.
void TestUIManager::informationPanelHasNoButtons()
{
    ShellFixture f;
    f.ui->DisplayMessagePanelOnly(QStringLiteral("Waiting for players"));
    UtilityMessagePanel *info = f.ui->messagePanelInfo();
    QVERIFY(info->activeInHierarchy());
    QCOMPARE(info->txtTitle()->text(), QStringLiteral("Waiting for players"));
    QVERIFY(!info->btnOK()->activeInHierarchy());
    QVERIFY(!info->btnAffirmativeAction()->activeInHierarchy());
    QVERIFY(!info->btnNegativeAction()->activeInHierarchy());
    // Twice the loader's 60 s limit, which shows that no watchdog closes this panel.
    f.clock.advance(120);
    QVERIFY(info->activeInHierarchy()); // stays until hidden
    f.ui->HidemessagePanelInfoPopup();
    QVERIFY(!info->activeInHierarchy());
}

void TestUIManager::watchdog_data()
{
    QTest::addColumn<int>("loaders");
    QTest::addColumn<bool>("hideAfter");
    QTest::addColumn<double>("wait");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("expected"); // empty: no message

    // Loaders are not counted: after two calls to show one, a single hide is enough to remove it
    // and to cancel the watchdog.
    QTest::newRow("two loaders, one hide") << 2 << true << 120.0 << true << QString();
    // Waits 59.9 s, just short of the limit, to pin the time from below; the next row pins it from
    // above at 60.
    QTest::newRow("59 s is not yet") << 1 << false << 59.9 << true << QString();
    QTest::newRow("60 s online")
        << 1 << false << 60.0 << true << QStringLiteral("Internet Connection is Low Or Server TimerOut");
    QTest::newRow("60 s offline") << 1 << false << 60.0 << false << QStringLiteral("Internet connection not available.");
    // The second loader is shown at the same moment as the first, so a single message is due after
    // 60 s here too.
    QTest::newRow("two loaders, 60 s") << 2 << false << 61.0 << true
                                       << QStringLiteral("Internet Connection is Low Or Server TimerOut");
}

void TestUIManager::watchdog()
{
    QFETCH(int, loaders);
    QFETCH(bool, hideAfter);
    QFETCH(double, wait);
    QFETCH(bool, online);
    QFETCH(QString, expected);

    ShellFixture f;
    f.device.state = online ? net::Reachability::State::online : net::Reachability::State::disconnected;
    for (int i = 0; i < loaders; ++i)
        f.ui->DisplayLoader(QStringLiteral("loading %1").arg(i));
    // The latest text wins: with two loaders it is "loading 1".
    QCOMPARE(f.ui->loader()->txtMessage()->text(), QStringLiteral("loading %1").arg(loaders - 1));
    QVERIFY(f.loaderShown());
    if (hideAfter)
        f.ui->HideLoader();
    f.clock.advance(wait);
    QCOMPARE(f.messageShown(), !expected.isEmpty());
    if (!expected.isEmpty()) {
        QCOMPARE(f.message(), expected);
        // The watchdog removes the loader when it shows its message; otherwise both would stay on
        // screen.
        QVERIFY(!f.loaderShown());
    }
}

// OK on the watchdog's message does more than close it: the shell closes its connection, opens it
// again and returns to the login container.
void TestUIManager::watchdogOkRejoins()
{
    ShellFixture f;
    f.server().raiseConnect();
    f.ui->DisplayLoader(QString());
    f.clock.advance(60);
    QVERIFY(f.messageShown());
    fakes::FakeConnection *connection = f.server().connection();
    // Only the differences matter, so calls made during start-up do not influence the result.
    const int closes = connection->closeCount();
    const int opens = connection->openCount();
    f.panel().btnOK()->click();
    QCOMPARE(connection->closeCount(), closes + 1);
    QCOMPARE(connection->openCount(), opens + 1);
    QVERIFY(!f.messageShown());
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
}

void TestUIManager::panelsDrawLastAndScaleOverTheLoginContainer()
{
    ShellFixture f;
    f.ui->DisplayLoader(QString());
    f.ui->DisplayMessagePanel(QStringLiteral("over the login screen"));
    // The order of the children is the drawing order, the last one on top. This is a reference to
    // the live list.
    const auto &children = f.ui->mainNode()->childNodes();
    QCOMPARE(children.back(), static_cast<ui::Node *>(f.ui->messagePanel()));
    // The panel is doubled in size over the portrait login container and has its normal size over
    // landscape screens, as the check after OpenHomePanel shows.
    QCOMPARE(f.ui->messagePanel()->scale(), 2.0);

    f.ui->OpenHomePanel(); // the login container is hidden under it
    QVERIFY(!f.ui->LoginRegisterScreen()->activeInHierarchy());
    f.ui->DisplayLoader(QString());
    f.ui->DisplayMessagePanel(QStringLiteral("over a landscape screen"));
    QCOMPARE(f.ui->messagePanel()->scale(), 1.0);
    QCOMPARE(f.ui->mainNode()->childNodes().back(), static_cast<ui::Node *>(f.ui->messagePanel()));

    f.ui->DisplayLoader(QString()); // the loader was already shown: it keeps its place
    // Hiding and showing again counts as a new appearance, so the loader moves to the end, above
    // the message panel.
    f.ui->HideLoader();
    f.ui->DisplayLoader(QString());
    QCOMPARE(f.ui->mainNode()->childNodes().back(), static_cast<ui::Node *>(f.ui->loader()));
}

void TestUIManager::resetReturnsToTheLoginContainer()
{
    ShellFixture f;
    f.ui->OpenHomePanel();
    f.ui->DisplayLoader(QString());
    f.ui->DisplayMessagePanel(QStringLiteral("x"));
    // Set by hand so that the check below can see Reset clear it.
    f.ui->isLogOut = true;
    f.ui->Reset();
    QVERIFY(!f.loaderShown());
    QVERIFY(!f.messageShown());
    QVERIFY(!f.ui->homePanel()->activeInHierarchy());
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(f.ui->safeArea()->activeInHierarchy());
    QVERIFY(f.ui->BackgroundImage()->activeInHierarchy());
    QVERIFY(!f.ui->isLogOut);
    // The watchdog of a loader hidden by Reset never fires.
    f.clock.advance(120);
    // 120 s is twice the watchdog's limit, so a timer left running would have shown its message by
    // now.
    QVERIFY(!f.messageShown());
}

// The orientation depends on whether the login container is visible: portrait with it, landscape
// without it. Each turn is followed by one delayed safe-area update.
void TestUIManager::orientationFollowsTheLoginContainer()
{
    ShellFixture f;
    QSignalSpy turned(f.ui.get(), &UIManager::orientationChanged);
    QSignalSpy safeArea(f.ui.get(), &UIManager::safeAreaChanged);
    QVERIFY(f.ui->portrait());
    f.ui->OpenHomePanel();
    QCOMPARE(f.ui->orientation(), UIManager::LandscapeLeft);
    QCOMPARE(turned.count(), 1);
    // The safe area is recomputed 0.1 s later, once.
    QCOMPARE(safeArea.count(), 0);
    f.clock.advance(0.1);
    QCOMPARE(safeArea.count(), 1);
    f.ui->Reset();
    QCOMPARE(f.ui->orientation(), UIManager::Portrait);
    f.clock.advance(1);
    // One update for each of the two turns. The longer wait of 1 s would also reveal a repeated
    // one.
    QCOMPARE(safeArea.count(), 2);
}

void TestUIManager::backKeyQuitsOnceAfterTwoSeconds_data()
{
    QTest::addColumn<double>("hideLoaderAt"); // negative: the loader stays
    QTest::addColumn<double>("secondPressAt");
    // Times are in seconds after the first press. The rows place the second press with the loader
    // still up, after it was hidden, and 0.1 s before the quit.
    QTest::newRow("second press under the loader") << -1.0 << 1.0;
    QTest::newRow("loader hidden in between") << 0.5 << 1.0;
    QTest::newRow("loader hidden, pressed just before the quit") << 0.2 << 1.9;
}

// The first press fixes the time of the quit. A second press, or something else hiding the loader,
// must not cancel it, delay it or cause another one.
void TestUIManager::backKeyQuitsOnceAfterTwoSeconds()
{
    QFETCH(double, hideLoaderAt);
    QFETCH(double, secondPressAt);
    ShellFixture f;
    // The login screen opens only after this delay, and the check below makes sure the key is
    // pressed while it is visible.
    f.clock.advance(LoginRegisterPanel::kLoginReopenSeconds); // the login screen's first start
    QVERIFY(f.ui->LoginRegisterScreen()->LoginScreen()->activeInHierarchy());
    const double first = f.clock.now();
    // Turns an offset from the first press into a step of the clock. After at(0.5), at(1.0)
    // advances by 0.5 s. Offsets must not decrease, or the step would be negative.
    const auto at = [&f, first](double seconds) { f.clock.advance(first + seconds - f.clock.now()); };
    f.ui->BackKeyPressed();
    QVERIFY(f.loaderShown());
    QCOMPARE(f.ui->loader()->txtMessage()->text(), QString());
    if (hideLoaderAt >= 0) {
        at(hideLoaderAt);
        f.ui->HideLoader(); // as a connection event does
    }
    at(secondPressAt);
    f.ui->BackKeyPressed();
    // Checked 10 ms before the limit and again at it, so a quit that comes early is caught as well
    // as a late one.
    at(UIManager::kBackKeyQuitSeconds - 0.01);
    QCOMPARE(f.device.quits, 0);
    at(UIManager::kBackKeyQuitSeconds);
    QCOMPARE(f.device.quits, 1);
    // A timer started by the second press would run out in this time: pressed at 1.9 s, it would
    // end about 2 s later.
    f.clock.advance(5);
    QCOMPARE(f.device.quits, 1);
}

void TestUIManager::backKeyIgnoredAwayFromLogin_data()
{
    QTest::addColumn<QString>("screen");
    // Registration and recovery go back to the login screen (tst_back_key).
    QTest::newRow("server address") << QStringLiteral("home");
}

// The key starts the quit only from the login screen. With another screen in front, neither the
// loader nor a quit may follow.
void TestUIManager::backKeyIgnoredAwayFromLogin()
{
    QFETCH(QString, screen);
    ShellFixture f;
    f.clock.advance(LoginRegisterPanel::kLoginReopenSeconds);
    LoginPanel *login = f.ui->LoginRegisterScreen()->LoginScreen();
    if (screen == u"home")
        f.ui->OpenHomePanel();
    else if (screen == u"register")
        login->OnRegisterButtonTap();
    else
        login->OnForgotpasswordButtonTap();
    // Makes sure the login screen is really hidden; otherwise the checks after it would test the
    // wrong case.
    QVERIFY(!login->activeInHierarchy());
    f.ui->BackKeyPressed();
    QVERIFY(!f.loaderShown());
    f.clock.advance(5);
    QCOMPARE(f.device.quits, 0);
}

void TestUIManager::currencyImages_data()
{
    QTest::addColumn<int>("currency");
    QTest::addColumn<QString>("sprite");
    QTest::newRow("cash") << int(CurrencyType::cash) << QStringLiteral("currency/cash");
    QTest::newRow("coin") << int(CurrencyType::coin) << QStringLiteral("currency/coin");
    // There is no picture for count, so the images must be emptied and not keep the one from
    // before.
    QTest::newRow("count clears") << int(CurrencyType::count) << QString();
}

void TestUIManager::currencyImages()
{
    QFETCH(int, currency);
    QFETCH(QString, sprite);
    ShellFixture f;
    ui::Node holder(QStringLiteral("holder"));
    auto *a = new ui::Image(QStringLiteral("a"), &holder);
    auto *b = new ui::Image(QStringLiteral("b"), &holder);
    auto *pot = new ui::Image(QStringLiteral("pot"), &holder);
    // Starting from a sprite that no row expects makes an image the manager missed stand out, also
    // in the row that expects an empty one.
    for (ui::Image *image : {a, b, pot})
        image->setSprite(QStringLiteral("old"));
    // The three images reach the manager in different ways, two lists and a plain member, and
    // SetCurrencyImages has to cover them all.
    f.ui->RegisterCurrencyImage(a);
    f.ui->RegisterSidePotCurrencyImage(b);
    f.ui->mainPotImage = pot;
    f.ui->currencyType = CurrencyType(currency);
    f.ui->SetCurrencyImages();
    QCOMPARE(a->sprite(), sprite);
    QCOMPARE(b->sprite(), sprite);
    QCOMPARE(pot->sprite(), sprite);
}

// Setting the avatar updates the stored login and each registered image together, so the two
// cannot drift apart.
void TestUIManager::profilePicture()
{
    ShellFixture f;
    ui::Node holder(QStringLiteral("holder"));
    auto *avatar = new ui::Image(QStringLiteral("profilePic"), &holder);
    f.ui->RegisterProfileImage(avatar);
    f.ui->SetProfilePic(3);
    QCOMPARE(f.ui->ProfilePic(), 3);
    QCOMPARE(f.ui->assetOfGame.SavedLoginData.SelectedAvatar, 3);
    QCOMPARE(avatar->sprite(), QStringLiteral("avatar/3"));
    // The number is kept as given; only the picture falls back. So 99 stays stored while avatar/0
    // is shown.
    f.ui->SetProfilePic(99); // no such avatar: the default avatar
    QCOMPARE(f.ui->ProfilePic(), 99);
    QCOMPARE(avatar->sprite(), QStringLiteral("avatar/0"));
}

// Submitting the home panel stores the address, connects to it and returns to the login container,
// all in one click.
void TestUIManager::homePanelStoresTheAddressAndReconnects()
{
    ShellFixture f(SERVER::Custom, QStringLiteral("http://127.0.0.1:4000"));
    QCOMPARE(f.server().connectRequests().size(), std::size_t(1));
    f.ui->OpenHomePanel();
    HomePanel *home = f.ui->homePanel();
    QCOMPARE(home->inptSocketURL()->text(), QStringLiteral("http://127.0.0.1:4000"));
    // The spaces around the address must be removed before it is stored and used; left in, they
    // would end up in the URL.
    home->inptSocketURL()->userEdit(QStringLiteral(" http://127.0.0.1:5000 "));
    home->btnSubmit()->click();
    QCOMPARE(f.preferences.getString(PreferenceKeys::CUSTOM_URL), QStringLiteral("http://127.0.0.1:5000"));
    QCOMPARE(f.server().connectRequests().size(), std::size_t(2));
    QCOMPARE(f.server().connectRequests().back().url, std::string("http://127.0.0.1:5000/socket.io/"));
    QVERIFY(!home->activeInHierarchy());
    QVERIFY(f.ui->LoginRegisterScreen()->activeInHierarchy());
    QVERIFY(f.ui->portrait());
}

void TestUIManager::soundSwitchedOnIsHeardAtOnce()
{
    ShellFixture f;
    // Written before Enable, which is expected to apply the stored value to the sources.
    f.preferences.setInt(PreferenceKeys::Sound, 0);
    f.ui->soundManager()->Enable(); // as at a start with sound off
    QCOMPARE(f.audio.source("Fold")->volume, 0.0f);
    MyExtension::Open(f.ui->settingsPanel());
    f.ui->settingsPanel()->SoundButtonTap();
    QCOMPARE(f.preferences.getInt(PreferenceKeys::Sound), 1);
    // All the sources must be raised at once by the tap. Any left at 0 would stay silent although
    // the setting says on.
    for (SoundSource *s : f.ui->soundManager()->allAudios())
        QCOMPARE(s->volume(), 1.0f);
    f.ui->soundManager()->FoldClickOnce();
    QCOMPARE(f.audio.played, QStringList{"Fold"});
}

void TestUIManager::logViewerFollowsTheLogSwitch_data()
{
    QTest::addColumn<bool>("logAll");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestUIManager::logViewerFollowsTheLogSwitch()
{
    QFETCH(bool, logAll);
    timing::VirtualScheduler clock;
    QTemporaryDir dir;
    MemoryCredentialStore credentials;
    MemoryPreferenceStore preferences;
    // The services are handed over as pointers, so they are declared before the manager and
    // outlive it. Those not named here keep their default values.
    UIManager ui(ShellServices{.scheduler = &clock, .dataFolder = dir.path(), .credentials = &credentials,
                               .preferences = &preferences});
    // Has to be set before Start, where the log viewer is opened or left closed.
    ui.isLogAllEnabled = logAll;
    ui.Start();
    QCOMPARE(ui.reporter()->activeInHierarchy(), logAll);
    ui.Reset(); // the viewer is not a screen: Reset leaves it
    QCOMPARE(ui.reporter()->activeInHierarchy(), logAll);
    const int before = ui.reporter()->lines().size();
    const QLoggingCategory category("holdem.test");
    qCInfo(category) << "a diagnostic line";
    // With the switch off the viewer must hold no lines at all, not merely no new one.
    QCOMPARE(ui.reporter()->lines().size(), logAll ? before + 1 : 0);
    if (logAll)
        QCOMPARE(ui.reporter()->lines().last(), QStringLiteral("holdem.test: a diagnostic line"));
}

void TestUIManager::logLinesFollowTheLogSwitch_data()
{
    QTest::addColumn<bool>("logAll");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void TestUIManager::logLinesFollowTheLogSwitch()
{
    QFETCH(bool, logAll);
    // Declared outside the inner block, so that messages logged while the shell is being destroyed
    // are captured too.
    CapturedLog log;
    {
        timing::VirtualScheduler clock;
        QTemporaryDir dir;
        MemoryCredentialStore credentials;
        MemoryPreferenceStore preferences;
        fakes::FakeDevice device;
        fakes::FakeServer server;
        UIManager ui(ShellServices{.scheduler = &clock, .dataFolder = dir.path(), .credentials = &credentials,
                                   .preferences = &preferences, .device = &device, .connections = &server});
        ui.isLogAllEnabled = logAll;
        ui.Start();
        server.raiseConnect();
        // The password is there only to be looked for afterwards: the tournament id may appear in
        // the log, the password may not.
        const net::Json invitation = fakes::Ack({{"tournamentId", "t-77"}, {"password", "hunter2"}});
        // A result of 1 shows that the invitation reached its handler; without that, a missing log
        // line would prove nothing.
        QCOMPARE(server.push("/", "OnTournamentStart", invitation), 1);
        QCOMPARE(server.push("/", "OnSngTournamentStart", invitation), 1);
        const QLoggingCategory category("holdem.test");
        qCInfo(category) << "an info line";
        qCDebug(category) << "a debug line";
        qCWarning(category) << "a warning";
    }
    if (logAll) {
        QVERIFY(log.has(QStringLiteral("application data folder")));
        QVERIFY(log.has(QStringLiteral("URL: ")));
        QVERIFY(log.has(QStringLiteral("tournament start invitation: tournament t-77")));
        QVERIFY(log.has(QStringLiteral("sit-and-go start invitation: tournament t-77")));
        QVERIFY(log.has(QStringLiteral("an info line")));
        QVERIFY(log.has(QStringLiteral("a debug line")));
    } else {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure report
        // the difference between the lists.
        QCOMPARE(log.diagnostics(), QStringList());
    }
    QVERIFY(log.has(QStringLiteral("a warning"))); // faults are reported either way
    // Checked in both rows, so neither setting of the switch may let the password through.
    QVERIFY(!log.has(QStringLiteral("hunter2")));
}

QTEST_GUILESS_MAIN(TestUIManager)
#include "tst_uimanager.moc"
