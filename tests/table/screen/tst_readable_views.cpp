// The whole window (Main.qml over a started shell) on the offscreen platform,
// at the login, the lobby, the table and the settings screen, failing on any
// QML warning:
// - every control the player can reach (a tap area, a tap handler, an input)
//   that is shown and enabled carries an accessible name, on itself or on the
//   control it belongs to, so a screen reader can say what it does;
// - at the largest text size (150 %) the key texts are drawn at 1.5 times
//   their laid-out size, and the boxes that hold them grew with them: no line
//   reaches past its box or into the next line.
// With HOLDEM_SCREENSHOT_DIR set it saves each screen at 150 %
// (readable_<screen>.png).

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>

#include "TableFixture.h"
#include "shell/sound/SettingsPanel.h"
#include "support/QmlWarnings.h"
#include "support/ViewTest.h"
#include "ui/TextScale.h"

using Open = std::function<void(TableFixture &)>;

namespace {

// Roles of something the player operates.
bool operable(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return false;
    }
}

QString accessibleName(QQuickItem *item, QAccessible::Role *role)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
    if (!iface)
        return {};
    *role = iface->role();
    // Qt Quick gives a password edit no name; its description says what it is.
    if (iface->state().passwordEdit)
        return iface->text(QAccessible::Description);
    return iface->text(QAccessible::Name);
}

// QObject::isSignalConnected is protected; its address taken through a
// class that makes it public calls it on any object.
struct SignalPeek : QObject {
    using QObject::isSignalConnected;
};

// Whether a tap area answers the player (a blocker that swallows taps over
// a panel's backdrop has no handler).
bool answersTaps(QObject *area)
{
    for (const char *signal : {"clicked(QQuickMouseEvent*)", "pressed(QQuickMouseEvent*)",
                               "released(QQuickMouseEvent*)", "pressAndHold(QQuickMouseEvent*)",
                               "doubleClicked(QQuickMouseEvent*)", "tapped(QEventPoint,Qt::MouseButton)",
                               "tapped(QEventPoint)", "singleTapped(QEventPoint,Qt::MouseButton)",
                               "longPressed()"}) {
        const int index = area->metaObject()->indexOfSignal(signal);
        static constexpr auto connected = &SignalPeek::isSignalConnected;
        if (index >= 0 && (area->*connected)(area->metaObject()->method(index)))
            return true;
    }
    return false;
}

// The item, or the nearest item above it, that a screen reader would name
// it by; empty when none is named with an operable role.
QString nameOf(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        QAccessible::Role role = QAccessible::NoRole;
        const QString name = accessibleName(at, &role);
        // A glyph alone ("\u2715") says nothing.
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
        if (operable(role) && name.contains(word))
            return name;
    }
    return {};
}

QString describe(QQuickItem *item)
{
    QStringList path;
    for (QQuickItem *at = item; at && path.size() < 5; at = at->parentItem()) {
        QAccessible::Role role = QAccessible::NoRole;
        const QString name = accessibleName(at, &role);
        path << QStringLiteral("%1(%2, role %3, \"%4\")")
                    .arg(QString::fromLatin1(at->metaObject()->className()), at->objectName())
                    .arg(int(role))
                    .arg(name);
    }
    return path.join(QStringLiteral(" < "));
}

void unnamedControls(QQuickItem *item, QStringList &out, int *found)
{
    if (!item->isVisible() || !item->isEnabled())
        return;
    bool control = item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")
                   || item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox")
                   || item->inherits("QQuickSlider");
    if (item->inherits("QQuickMouseArea"))
        control = answersTaps(item);
    for (QObject *child : item->children())
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool() && answersTaps(child))
            control = true;
    if (control && nameOf(item).isEmpty())
        out << describe(item);
    if (control)
        ++*found;
    for (QQuickItem *child : item->childItems())
        unnamedControls(child, out, found);
}

QQuickItem *findOne(QQuickItem *item, const QString &name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findOne(child, name))
            return found;
    return nullptr;
}

// The first shown item of that name; "a/b" is the first b inside the first a,
// "window" the whole window.
QQuickItem *findShown(QQuickItem *root, const QString &path)
{
    if (path == u"window")
        return root;
    QQuickItem *at = root;
    for (const QString &name : path.split(u'/')) {
        if (!at)
            return nullptr;
        at = findOne(at, name);
    }
    return at;
}

// Where an item is drawn, in the window; for a text, the part its lines
// take (a text may be laid out in a taller box than its lines).
QRectF drawn(QQuickItem *item)
{
    QRectF r(0, 0, item->width(), item->height());
    if (item->inherits("QQuickText") || item->inherits("QQuickTextInput")) {
        const qreal h = item->property("contentHeight").toReal();
        const int valign = item->property("verticalAlignment").toInt();
        const qreal top = valign == Qt::AlignVCenter ? (item->height() - h) / 2
                          : valign == Qt::AlignBottom ? item->height() - h : 0;
        r = QRectF(0, top, item->width(), h);
    }
    return item->mapRectToScene(r);
}

void seatPlayers(TableFixture &f)
{
    f.openTable();
    net::Json history = TableFixture::history();
    QVERIFY(f.answerSubscription(history));
    f.pushPlayers(net::Json::array({TableFixture::player("p1", 0, 48.5), TableFixture::player("p2", 3, 1250),
                                    TableFixture::player("p3", 6)}));
    f.clock.advance(2);
}

// The table with the player's own turn: the action bar open with a call of
// 1.00 and a raise from 2.00.
void ownTurn(TableFixture &f)
{
    seatPlayers(f);
    const net::Json buttons = {{"allIn", true},   {"check", false},   {"call", true},      {"raise", true},
                               {"bet", false},    {"minRaise", 2},    {"maxRaise", 40},    {"callAmount", 1},
                               {"allInAmount", 48.5}, {"betAmount", 0}};
    f.server().push(TableFixture::Nsp, "OnTurnTimer",
                    net::Json::array({{{"playerId", "p1"}, {"timer", 9}, {"maxTimer", 10},
                                       {"roomId", TableFixture::RoomId}, {"buttonAction", buttons}}}));
    f.clock.advance(1);
}

} // namespace

class TestReadableViews : public QObject, public ViewTest {
    Q_OBJECT

    struct Window {
        std::unique_ptr<QQmlEngine> engine;
        std::unique_ptr<QQuickWindow> window;
        QQuickItem *root() const { return window->contentItem(); }
    };

    static std::unique_ptr<Window> open(TableFixture &f, QSize size)
    {
        auto w = std::make_unique<Window>();
        w->engine = std::make_unique<QQmlEngine>();
        w->engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(w->engine.get(), QUrl(QStringLiteral("qrc:/Holdem/qml/shell/Main.qml")));
        QObject *obj = component.createWithInitialProperties({{"ui", QVariant::fromValue(f.ui.get())}});
        for (const QQmlError &e : component.errors())
            QmlWarnings::list().append(e.toString());
        w->window.reset(qobject_cast<QQuickWindow *>(obj));
        if (!w->window) {
            delete obj;
            return nullptr;
        }
        w->window->resize(size);
        settle(f, *w);
        return w;
    }

    static void settle(TableFixture &f, Window &w)
    {
        for (int i = 0; i < 3; ++i) {
            f.clock.advance(0.5);
            QCoreApplication::processEvents();
            w.window->grabWindow();
        }
    }

    static void screens()
    {
        QTest::addColumn<Open>("openScreen");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("grows");  // texts drawn at the factor
        QTest::addColumn<QStringList>("inside"); // "a<b": a's lines lie within b
        QTest::addColumn<QStringList>("apart");  // "a^b": a lies wholly above b; "a|b": they do not meet

        QTest::newRow("login") << Open([](TableFixture &) {}) << QSize(720, 1280)
                               << QStringList{"usernameLabel", "usernameBox/control", "loginButton/label"}
                               << QStringList{"usernameBox/control<usernameBox", "passwordBox/control<passwordBox",
                                              "loginButton/label<loginButton", "registerLink<loginCard",
                                              "loginCard<window"}
                               << QStringList{"usernameBox^passwordLabel", "passwordBox^loginButton", "rememberMe|forgotLink"};
        QTest::newRow("lobby") << Open([](TableFixture &f) {
            f.openWithStakes();
            f.answer("SearchLobby", LobbyFixture::listAnswer(LobbyFixture::rooms({"a", "b", "c"})));
        }) << QSize(1280, 720)
                               << QStringList{"cashRow/cashRowName", "cashRow/cashRowBlind/cellText", "lobbyTab/label"}
                               << QStringList{"cashRow/cashRowName<cashRow", "cashRow/cashRowBlind/cellText<cashRow",
                                              "cashRow/cashRowJoin/label<cashRow/cashRowJoin", "lobbyTab/label<lobbyTab"}
                               << QStringList{};
        QTest::newRow("table") << Open(seatPlayers) << QSize(1280, 720)
                               << QStringList{"username", "stack", "tableName"}
                               << QStringList{"username<namePlate", "stack<namePlate"}
                               << QStringList{"username^stack"};
        QTest::newRow("own turn") << Open(ownTurn) << QSize(1280, 720)
                                  << QStringList{"username", "stack"}
                                  << QStringList{"username<namePlate", "stack<namePlate"}
                                  << QStringList{};
        QTest::newRow("settings") << Open([](TableFixture &f) {
            f.openWithStakes();
            MyExtension::Open(f.ui->settingsPanel());
        }) << QSize(1280, 720)
                                  << QStringList{"settingsTitle", "PushNotificationRow/settingLabel", "textSizeValue"}
                                  << QStringList{"PushNotificationRow/settingLabel<PushNotificationRow",
                                                 "textSizeValue<TextSizeRow", "textSizeLabel<TextSizeRow"}
                                  << QStringList{"SoundRow^VibrationRow", "PushNotificationRow^FourColourDeckRow"};
    }

private slots:
    void initTestCase() { warnings_ = std::make_unique<QmlWarnings>(); }
    void init() { ui::TextScale::instance()->setFactor(1.0); }
    void cleanup()
    {
        ui::TextScale::instance()->setFactor(1.0);
        QCOMPARE(std::exchange(QmlWarnings::list(), {}), QStringList());
    }
    void cleanupTestCase() { warnings_.reset(); }

    void everyControlIsNamed_data() { screens(); }
    void everyControlIsNamed()
    {
        QFETCH(Open, openScreen);
        QFETCH(QSize, size);
        TableFixture f;
        openScreen(f);
        std::unique_ptr<Window> w = open(f, size);
        QVERIFY2(w, qPrintable(QmlWarnings::list().join(u'\n')));
        QStringList unnamed;
        int controls = 0;
        unnamedControls(w->root(), unnamed, &controls);
        QVERIFY(controls >= 4); // the walk reached the screen's controls
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
    }

    // The action bar's buttons say their action and the amount they put in.
    void theActionBarSaysItsAmounts_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        QTest::newRow("fold") << "btnFold" << "Fold";
        QTest::newRow("call") << "btnCall" << "Call 1.00";
        QTest::newRow("raise") << "btnRaise" << "Raise to 2.00";
        QTest::newRow("a quick amount") << "btnPotRaise" << "The pot";
        QTest::newRow("the slider's plus") << "raiseSliderPlusButton" << "More";
    }
    void theActionBarSaysItsAmounts()
    {
        QFETCH(QString, button);
        QFETCH(QString, said);
        TableFixture f;
        ownTurn(f);
        std::unique_ptr<Window> w = open(f, QSize(1280, 720));
        QVERIFY2(w, qPrintable(QmlWarnings::list().join(u'\n')));
        QQuickItem *control = findShown(w->root(), button + QStringLiteral("/control"));
        QVERIFY2(control, qPrintable(button));
        QCOMPARE(nameOf(control), said);
    }

    void textsGrowAndFit_data() { screens(); }
    void textsGrowAndFit()
    {
        QFETCH(Open, openScreen);
        QFETCH(QSize, size);
        QFETCH(QStringList, grows);
        QFETCH(QStringList, inside);
        QFETCH(QStringList, apart);
        TableFixture f;
        openScreen(f);
        std::unique_ptr<Window> w = open(f, size);
        QVERIFY2(w, qPrintable(QmlWarnings::list().join(u'\n')));

        QHash<QString, int> laidOut;
        for (const QString &name : grows) {
            QQuickItem *text = findShown(w->root(), name);
            QVERIFY2(text, qPrintable(name));
            laidOut[name] = text->property("font").value<QFont>().pixelSize();
        }

        // What the settings screen sets for 150 % (its own tests show it).
        ui::TextScale::instance()->setFactor(1.5);
        settle(f, *w);
        save(w->window->grabWindow(), QStringLiteral("readable_%1.png").arg(QString::fromLatin1(QTest::currentDataTag())));

        for (const QString &name : grows) {
            QQuickItem *text = findShown(w->root(), name);
            QVERIFY2(text, qPrintable(name));
            const int now = text->property("font").value<QFont>().pixelSize();
            QVERIFY2(qAbs(now - laidOut[name] * 1.5) <= 1.0,
                     qPrintable(QStringLiteral("%1: %2 px at 100 %, %3 px at 150 %").arg(name).arg(laidOut[name]).arg(now)));
        }
        for (const QString &rule : inside) {
            const QStringList parts = rule.split(u'<');
            QQuickItem *inner = findShown(w->root(), parts[0]);
            QQuickItem *box = findShown(w->root(), parts[1]);
            QVERIFY2(inner && box, qPrintable(rule));
            const QRectF a = drawn(inner);
            const QRectF b = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
            QVERIFY2(b.adjusted(-0.5, -0.5, 0.5, 0.5).contains(a),
                     qPrintable(QStringLiteral("%1: (%2, %3 %4x%5) outside (%6, %7 %8x%9)").arg(rule)
                                    .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height())
                                    .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
        }
        for (const QString &rule : apart) {
            const bool stacked = rule.contains(u'^');
            const QStringList parts = rule.split(stacked ? u'^' : u'|');
            QQuickItem *upper = findShown(w->root(), parts[0]);
            QQuickItem *lower = findShown(w->root(), parts[1]);
            QVERIFY2(upper && lower, qPrintable(rule));
            const QRectF a = drawn(upper);
            const QRectF b = drawn(lower);
            if (stacked)
                QVERIFY2(a.bottom() <= b.top() + 0.5,
                         qPrintable(QStringLiteral("%1: %2 reaches past %3").arg(rule).arg(a.bottom()).arg(b.top())));
            else
                QVERIFY2(!a.adjusted(0.5, 0.5, -0.5, -0.5).intersects(b),
                         qPrintable(QStringLiteral("%1: they overlap").arg(rule)));
        }
    }
};

HOLDEM_TEST_MAIN(argc, argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    TestReadableViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readable_views.moc"
