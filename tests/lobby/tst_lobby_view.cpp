// The lobby view on the offscreen platform, failing on any QML warning: the
// side bar keeps its rows between the lists and a sub-screen, the filters
// open a styled list that reads "No Limit" and "All", an empty result is
// said over the list, and the running-game badge breaks into two even lines.
// With HOLDEM_SCREENSHOT_DIR set it saves lobby_filter_popup.png and
// lobby_empty_result.png.

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

#include <QFontMetricsF>

#include "LobbyFixture.h"
#include "shell/tournament/TournamentInvitation.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"


namespace {
// Searches depth first and returns the text item itself, not the button around it, or null when no
// visible text matches exactly. QQuickText is a private Qt class, so it is recognised by its class
// name.
QQuickItem *buttonWithText(QQuickItem *item, const QString &text)
{
    if (item->isVisible() && item->property("text").toString() == text && item->inherits("QQuickText"))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = buttonWithText(child, text))
            return found;
    return nullptr;
}

// Collects the visible texts below an item, parents before children. It appends to out and does
// not clear it, so a list that is used again has to be emptied by the caller.
void texts(QQuickItem *item, QStringList &out)
{
    if (item->isVisible() && item->inherits("QQuickText"))
        out << item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        texts(child, out);
}
} // namespace

// In each test the fixture is declared before the views, so the views are destroyed first and
// their bindings never see a panel that is already gone.
class TestLobbyView : public QObject, public ViewTest {
    Q_OBJECT

    std::unique_ptr<QQuickItem> load(LobbyPanel *panel)
    {
        // The view gets the same 1280 by 720 as the window from initTestCase, so it fills the
        // pictures that are saved.
        return loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/lobby/LobbyView.qml")), panel, QRectF(0, 0, 1280, 720));
    }

private slots:
    void initTestCase() { startViews(QSize(1280, 720), QColor("#06130d")); }
    // Qt Test calls cleanup after each test function and each data row, so a QML warning fails the
    // case that caused it.
    void cleanup() { QCOMPARE(takeWarnings(), QStringList()); }
    void cleanupTestCase() { stopViews(); }

    // The item found on the lists is kept and measured again on the sub-screen, so the test fails
    // both when the row moves and when the side bar is laid out differently.
    void sideBarKeepsItsRowsOnSubScreens()
    {
        LobbyFixture f;
        f.openWithStakes();
        std::unique_ptr<QQuickItem> view = load(&f.lobby());
        QVERIFY(view);
        // Grabbing the window makes it lay out and render first; positions read before that might
        // not be final.
        window_->grabWindow();
        QQuickItem *settings = buttonWithText(view.get(), QStringLiteral("Settings"));
        QVERIFY(settings);
        const QPointF before = settings->mapToScene(QPointF());
        f.lobby().PanelMyTournaryButtonTap();
        window_->grabWindow();
        // The way back must have appeared without pushing Settings from its place.
        QVERIFY(buttonWithText(view.get(), QStringLiteral("Lobby")));
        QCOMPARE(settings->mapToScene(QPointF()), before);
    }

    void filterPopupReadsWell()
    {
        LobbyFixture f;
        f.openWithStakes();
        f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b"})));
        std::unique_ptr<QQuickItem> view = load(&f.lobby());
        QVERIFY(view);
        window_->grabWindow();
        QList<QQuickItem *> combos;
        // The lambda calls itself, which it can do through a std::function that it captures by
        // reference.
        std::function<void(QQuickItem *)> find = [&](QQuickItem *i) {
            // The speed filter is hidden on the cash tab, and the visibility test keeps it out of
            // the count.
            if (i->objectName() == u"control" && i->inherits("QQuickComboBox") && i->isVisible())
                combos.append(i);
            for (QQuickItem *c : i->childItems())
                find(c);
        };
        find(view.get());
        QCOMPARE(combos.size(), 3); // limit, stakes, seats on the cash tab
        QStringList shown;
        for (QQuickItem *c : combos)
            shown << c->property("displayText").toString();
        QCOMPARE(shown, QStringList({"All", "All", "All"}));
        // The popup is reached as a plain QObject and opened by the name of its method, so the
        // test needs no private Qt Quick Controls header.
        QObject *popup = combos[0]->property("popup").value<QObject *>();
        QVERIFY(popup);
        QVERIFY(QMetaObject::invokeMethod(popup, "open"));
        const QImage shot = window_->grabWindow();
        QStringList options;
        // An open popup is drawn in the window's overlay and not inside the view, so the search
        // starts at the window's content item.
        texts(window_->contentItem(), options);
        QVERIFY2(options.contains(u"No Limit") && options.contains(u"Pot Limit"), qPrintable(options.join(u'|')));
        QVERIFY(!options.contains(u"No_Limit"));
        // pixelSize() is -1 for a font that was set in points, so the options need a size given in
        // pixels, of 20 or more.
        for (QQuickItem *t : window_->contentItem()->findChildren<QQuickItem *>(QStringLiteral("optionText")))
            QVERIFY2(t->property("font").value<QFont>().pixelSize() >= 20, "thumb-sized options");
        save(shot, QStringLiteral("lobby_filter_popup.png"));
        QVERIFY(QMetaObject::invokeMethod(popup, "close"));
    }

    // The answer comes before the view is loaded, so the view has to show a state that was there
    // from the start. The second answer then checks that a loaded view follows a change.
    void emptyResultIsSaid()
    {
        LobbyFixture f;
        f.openWithStakes();
        f.answer("SearchLobby", LobbyFixture::listAnswer(net::Json::array()));
        std::unique_ptr<QQuickItem> view = load(&f.lobby());
        QVERIFY(view);
        const QImage shot = window_->grabWindow();
        QQuickItem *empty = QmlWarnings::findItem(view.get(), QStringLiteral("emptyListText"));
        QVERIFY(empty && empty->isVisible());
        QStringList shown;
        // Only the message item is searched, so the list must hold exactly this one text.
        texts(empty, shown);
        QCOMPARE(shown, QStringList{QStringLiteral("No tables match these filters.")});
        save(shot, QStringLiteral("lobby_empty_result.png"));
        f.lobby().CallTableListAPI();
        QVERIFY(f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a"}))));
        QVERIFY(!empty->isVisible());
    }

    // Opening the details asks for the tournament and its players; the blinds are answered after
    // their tab has been tapped. The view is loaded once and must switch tabs by itself.
    void tournamentDetailsTabs()
    {
        LobbyFixture f;
        f.openWithStakes(1);
        f.lobby().OpenTournamentDetails(QStringLiteral("t1"));
        QVERIFY(f.answer("TournamentInfo",
                         {{"status", "success"},
                          {"result", {{"id", "t1"}, {"players", 3}, {"registrationStatus", "Open"}, {"name", "Sunday Cup"},
                                      {"gameType", "Texas Hold'em"}, {"prizePool", 12500}, {"stacks", "1500"},
                                      {"buyIn", "10+1"}, {"min_players", 2}, {"max_players", 90},
                                      {"status", "Registering"}, {"dateTime", "2024-03-01T18:30:00Z"},
                                      {"isRegistered", false}}},
                          {"message", "ok"}}));
        net::Json players = net::Json::array();
        const char *names[] = {"Ann", "Bob", "Carla"};
        for (int i = 0; i < 3; ++i)
            players.push_back({{"id", std::string("p") + std::to_string(i)}, {"rank", i + 1}, {"name", names[i]},
                               {"avatar", "1"}, {"cash", 1500}, {"winning", 1250.5 - i * 400}, {"tableId", 1}});
        QVERIFY(f.answer("TournamentPlayers", LobbyFixture::listAnswer(players)));
        std::unique_ptr<QQuickItem> view = load(&f.lobby());
        QVERIFY(view);
        QImage shot = window_->grabWindow();
        QStringList shown;
        texts(window_->contentItem(), shown);
        // 1250.5 is what the first player won (1250.5 - 0 * 400), shown without grouping. The
        // prize pool of 12500 is shown grouped and with two decimals. Carla is the last of the
        // three rows.
        QVERIFY2(shown.contains(u"Carla") && shown.contains(u"1250.5") && shown.contains(u"12,500.00"),
                 qPrintable(shown.join(u'|')));
        save(shot, QStringLiteral("tournament_details_players.png"));

        f.lobby().detailsTournament()->OnBlindsButtonTap();
        net::Json blinds = net::Json::array();
        for (int i = 1; i <= 6; ++i)
            blinds.push_back({{"index", i}, {"blinds", std::to_string(i * 10) + "/" + std::to_string(i * 20)},
                              {"duaration", 10}});
        QVERIFY(f.answer("TournamentBlinds", LobbyFixture::listAnswer(blinds)));
        shot = window_->grabWindow();
        // texts() appends, so without this the names of the players tab would still be in the list
        // and the check for Carla would fail.
        shown.clear();
        texts(window_->contentItem(), shown);
        // 60/120 is the last of the six levels (6 * 10 and 6 * 20). The missing Carla shows that
        // the players' list has given way to the blinds.
        QVERIFY2(shown.contains(u"60/120") && !shown.contains(u"Carla"), qPrintable(shown.join(u'|')));
        save(shot, QStringLiteral("tournament_details_blinds.png"));
    }

    void invitationOverLobbyAndLogin_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("lobby") << false;
        QTest::newRow("login") << true;
    }

    // The invitation is pushed by the server without a request, and it must open over the login
    // screen, where no lobby was opened, as well as over the lists.
    void invitationOverLobbyAndLogin()
    {
        QFETCH(bool, login);
        LobbyFixture f;
        std::unique_ptr<QQuickItem> screen;
        if (login) {
            screen = loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/account/LoginRegisterView.qml")),
                              f.ui->LoginRegisterScreen(), QRectF(0, 0, 1280, 720));
        } else {
            f.openWithStakes();
            f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b", "c"})));
            screen = load(&f.lobby());
        }
        QVERIFY(screen);
        f.server().push("/", "OnTournamentStart",
                        fakes::Ack({{"tournamentId", "t1"}, {"message", "Sunday Cup is starting. Join your table?"},
                                    {"timer", 30}, {"maxTimer", 30}}));
        // The panel's state is checked before its view is loaded, so a push that was not handled
        // is told apart from a fault in the drawing.
        QVERIFY(f.ui->tournamentRequestPanel()->activeInHierarchy());
        std::unique_ptr<QQuickItem> panel =
            loadView(QUrl(QStringLiteral("qrc:/Holdem/qml/shell/TournamentMessagePanelView.qml")),
                     f.ui->tournamentRequestPanel(), QRectF(0, 0, 1280, 720));
        QVERIFY(panel);
        const QImage shot = window_->grabWindow();
        QStringList shown;
        // Only the panel is searched, since the screen beneath it has texts of its own.
        texts(panel.get(), shown);
        QVERIFY2(shown.contains(u"Join") && shown.contains(u"Decline") && shown.contains(u"30"),
                 qPrintable(shown.join(u'|')));
        // Each data row saves under its own name, otherwise the second picture would overwrite the
        // first.
        save(shot, login ? QStringLiteral("tournament_invitation_login.png") : QStringLiteral("tournament_invitation_lobby.png"));
    }

    // The text is set on the panel directly, so no running game has to be played through to see
    // the badge.
    void runningGameBadgeBreaksEvenly()
    {
        LobbyFixture f;
        f.openWithStakes();
        f.lobby().txtTournamentRequestmessage()->setText(LobbyPanel::RunningGameText);
        std::unique_ptr<QQuickItem> view = load(&f.lobby());
        QVERIFY(view);
        save(window_->grabWindow(), QStringLiteral("lobby_running_badge.png"));
        QQuickItem *badge = QmlWarnings::findItem(view.get(), QStringLiteral("runningGameText"));
        QVERIFY(badge && badge->isVisible());
        QQuickItem *label = badge->findChild<QQuickItem *>(QStringLiteral("control"));
        QVERIFY(label);
        QCOMPARE(label->property("lineCount").toInt(), 2);
        // Neither line is a lone word: the longer line is well under the whole text.
        QFontMetricsF metrics(label->property("font").value<QFont>());
        // contentWidth is the width of the longest line. An even break puts it near half of the
        // whole text, and 0.65 leaves room for words of unequal length; a lone word on one line
        // would leave the other close to the full width.
        const double whole = metrics.horizontalAdvance(LobbyPanel::RunningGameText);
        QVERIFY2(label->property("contentWidth").toDouble() < whole * 0.65,
                 qPrintable(QString::number(label->property("contentWidth").toDouble()) + u'/' + QString::number(whole)));
    }
};

// The platform is chosen when QGuiApplication is constructed and the graphics API before the first
// window, so both are set first. Offscreen with the software renderer needs neither a display nor
// a graphics card.
HOLDEM_TEST_MAIN(argc, argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestLobbyView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lobby_view.moc"
