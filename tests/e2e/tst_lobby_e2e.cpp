/*
 * Runs the lobby screens on a live client session against the development server and checks what
 * the player would see there. A fresh session, server and UI together, is built before each test
 * and destroyed after it. Tests begin by logging in and opening the cash lobby, which finishes
 * once stake options and room rows have arrived, so their bodies can use the rows at once. Effects
 * that need an answer from the server are polled up to a limit, while effects of a click itself
 * are checked immediately.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include "FakeDevice.h"
#include "GameSelectionPanel.h"
#include "LobbyPanel.h"
#include "LiveShell.h"
#include "ServerFixture.h"
#include "UIManager.h"
#include "UtilityMessagePanel.h"
#include "account/LoginRegisterPanel.h"
#include "net/Lobby.h"
#include "net/SioConnection.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/persistence/MemoryCredentialStore.h"
#include "shell/persistence/MemoryPreferenceStore.h"
#include "shell/vocab/Constants.h"
#include "timing/RealScheduler.h"

namespace {
// Upper limit for one polled condition. Polling stops as soon as the condition holds, so a larger
// value only makes failures slower.
constexpr int kWaitMs = 8000;
const QString kDemoId = QStringLiteral("000000000000000000000001");

// Gives -1 when the text is not among the options.
int optionIndex(const ui::Dropdown *dropdown, const QString &text)
{
    return int(dropdown->options().indexOf(text));
}
} // namespace

// The lobby on the real Socket.IO client against the development server:
// the demo player logs in, opens the cash lobby, filters it and switches tabs.
class TestLobbyE2E : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cashLobbyFiltersAndTabs();
    void runningGameAppears();
    void privateTablePassword();

private:
    void loginAsDemo();
    void openLobby();
    LobbyPanel &lobby() { return *ui_->LobbyScreeen; }
    // Distinct blind texts of the rows shown now; many rows with the same blinds count once.
    QSet<QString> blinds() const;

    std::unique_ptr<LiveSession> live_;
    // Borrowed from live_, so it is valid only between init() and cleanup().
    UIManager *ui_ = nullptr;
};

void TestLobbyE2E::init()
{
    const QString why = ServerFixture::unavailableReason();
    // Skipping in init() also keeps the test function from running, so no test meets a null ui_.
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    live_ = std::make_unique<LiveSession>();
    const QString error = live_->start({}, kWaitMs);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ui_ = live_->ui();
    // This value is static and outlives the session. Without the reset, a room id left by an
    // earlier test could still be here when the private table test compares it.
    Constants::Poker::TableId.clear();
}

void TestLobbyE2E::cleanup()
{
    // Dropped before the session that owns the UI is destroyed.
    ui_ = nullptr;
    live_.reset();
}

void TestLobbyE2E::loginAsDemo()
{
    QCOMPARE(live_->shell->loginAsDemo(kWaitMs, QStringLiteral("Demo")), kDemoId);
}

void TestLobbyE2E::openLobby()
{
    loginAsDemo();
    MyExtension::Close(ui_->LoginRegisterScreen());
    MyExtension::Open(ui_->GameSelectionScreen);
    ui_->GameSelectionScreen->btnCashGame()->click();
    QTRY_VERIFY_WITH_TIMEOUT(lobby().activeInHierarchy(), kWaitMs);
    QCOMPARE(lobby().txtUsername()->text(), QStringLiteral("demo"));
    // The stakes arrive, then the rooms.
    QTRY_VERIFY_WITH_TIMEOUT(lobby().ddStake()->options().size() > 1, kWaitMs);
    // The leading space belongs to the option's text. Index 0 is therefore the entry that lifts
    // the stake filter, which the filter test relies on.
    QCOMPARE(lobby().ddStake()->options().first(), QStringLiteral(" ALL"));
    // Callers read the row count and take row 0 without checking, so the list must be filled
    // before this returns.
    QTRY_VERIFY_WITH_TIMEOUT(lobby().TableDataObjectList()->count() > 0, kWaitMs);
}

QSet<QString> TestLobbyE2E::blinds() const
{
    QSet<QString> out;
    for (TableData *row : ui_->LobbyScreeen->TableDataObjectList()->rows())
        out.insert(row->Blind()->text());
    return out;
}

void TestLobbyE2E::cashLobbyFiltersAndTabs()
{
    openLobby();
    QVERIFY(lobby().ddStake()->options().contains(QStringLiteral("10/20")));
    QTRY_COMPARE_WITH_TIMEOUT(lobby().txtChips()->text(), QStringLiteral("10,000.00"), kWaitMs);
    // Baseline without filters; the filtered counts must be below it and the count must return to
    // it at the end.
    const int all = lobby().TableDataObjectList()->count();
    // With a single blind level the stake filter would have nothing to remove, and the checks
    // below would prove nothing.
    QVERIFY(blinds().size() > 1);

    lobby().ddStake()->userSelect(optionIndex(lobby().ddStake(), QStringLiteral("10/20")));
    // Comparing whole sets rejects a leftover row with other blinds and also an empty list, whose
    // set is empty.
    QTRY_VERIFY_WITH_TIMEOUT(blinds() == QSet<QString>{QStringLiteral("10/20")}, kWaitMs);
    const int tenTwenty = lobby().TableDataObjectList()->count();
    QVERIFY(tenTwenty < all);

    lobby().ddLimit()->userSelect(optionIndex(lobby().ddLimit(), QStringLiteral("No_Limit")));
    // The count must fall strictly below the stake-filtered one, which shows that the second
    // filter has taken effect before the rows are inspected. It needs at least one 10/20 room with
    // another limit.
    QTRY_VERIFY_WITH_TIMEOUT(lobby().TableDataObjectList()->count() < tenTwenty, kWaitMs);
    // An empty list would let the loop below pass without checking a row.
    QVERIFY(lobby().TableDataObjectList()->count() > 0);
    for (TableData *row : lobby().TableDataObjectList()->rows()) {
        QCOMPARE(row->data().gameLimit, QStringLiteral("No_Limit"));
        QCOMPARE(row->Blind()->text(), QStringLiteral("10/20"));
    }

    // Back to every stake and limit, then the tournament tabs.
    lobby().ddStake()->userSelect(0);
    lobby().ddLimit()->userSelect(0);
    QTRY_COMPARE_WITH_TIMEOUT(lobby().TableDataObjectList()->count(), all, kWaitMs);
    lobby().OnSitNGoButtonTap();
    // Checked without waiting: the tap itself has to clear the cash rows, before any tournament
    // rows arrive.
    QCOMPARE(lobby().TableDataObjectList()->count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(lobby().TableTournaryAllTableList()->count() > 0, kWaitMs);
    for (TournaryAllTableList *row : lobby().TableTournaryAllTableList()->rows())
        QVERIFY(!row->GameName()->text().isEmpty());

    lobby().OnTournamentsButtonTap();
    QTRY_VERIFY_WITH_TIMEOUT(lobby().TournaryRegTableDataList()->count() > 0, kWaitMs);
}

void TestLobbyE2E::runningGameAppears()
{
    openLobby();
    const QString roomId = lobby().TableDataObjectList()->at(0)->data().roomId;
    // Empty beforehand, so the text awaited below can only come from the seating.
    QVERIFY(lobby().txtTournamentRequestmessage()->text().isEmpty());
    // The seat is taken through the server's control interface and not through the client, so the
    // lobby has to discover it by itself.
    const QJsonObject seated = live_->server.control("POST", QStringLiteral("/lobby/seat"),
                                               {{"playerId", kDemoId}, {"roomId", roomId}});
    QVERIFY2(seated.value("ok").toBool(), qPrintable(seated.value("error").toString()));
    // The 2-second refresh finds it.
    QTRY_COMPARE_WITH_TIMEOUT(lobby().txtTournamentRequestmessage()->text(), QStringLiteral("Running Game! Click here."),
                              kWaitMs);
    QCOMPARE(lobby().RegistredTableDataList()->count(), 1);
    QCOMPARE(lobby().RegistredTableDataList()->at(0)->Roomid(), roomId);
}

void TestLobbyE2E::privateTablePassword()
{
    openLobby();
    TableData *vault = nullptr;
    for (TableData *row : lobby().TableDataObjectList()->rows())
        if (row->data().roomName == u"Blue Room")
            vault = row;
    // Stays null when no listed room has that name, and the test stops here before using it.
    QVERIFY(vault);
    vault->GameButton()->click();
    PrivateTablePasswordPopup &p = *lobby().passwordPopup();
    QVERIFY(p.activeInHierarchy());
    p.inptPassword()->userEdit(QStringLiteral("wrong-one"));
    p.btnUnlock()->click();
    // The refusal appears in the shared message panel while the password popup stays open, so the
    // second attempt can reuse the same popup once the message is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(ui_->messagePanel()->txtTitle()->text(), QStringLiteral("Incorrect password."), kWaitMs);
    QVERIFY(p.activeInHierarchy());
    ui_->HidePopup();
    p.inptPassword()->userEdit(QStringLiteral("blue-room"));
    p.btnUnlock()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p.activeInHierarchy(), kWaitMs);
    // Guards the dereference in the next comparison.
    QVERIFY(lobby().handedOverRoom());
    QCOMPARE(Constants::Poker::TableId, lobby().handedOverRoom()->roomId);
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestLobbyE2E)
#include "tst_lobby_e2e.moc"
