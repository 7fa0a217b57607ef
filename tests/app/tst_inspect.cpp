// The inspection channel apart from its socket: paths, actions as a player
// could do them, masking, the token and address checks, and the protocol on
// virtual time.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "app/inspect/InspectAccess.h"
#include "app/inspect/InspectActions.h"
#include "app/inspect/InspectPath.h"
#include "app/inspect/InspectProtocol.h"
#include "app/inspect/InspectState.h"
#include "timing/VirtualScheduler.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/InputField.h"
#include "ui/Node.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

using inspect::OrderedJson;

namespace {

// main
//   safeArea
//     LobbyPanel (hidden)     JoinButton x4, txtTitle
//     LoginScreen             LoginUsername, LoginPassword (password), txtReceipt,
//                             btnLogin, btnOff (hidden), btnDisabled, RememberMe,
//                             raiseSlider, filter, a/b
struct Tree {
    Tree()
    {
        // The third argument creates the panel switched off, which hides everything below it while
        // the children keep their own switches on.
        lobby = new ui::Node(QStringLiteral("LobbyPanel"), safeArea, false);
        for (int i = 0; i < 4; ++i) {
            // Four siblings share one name so that paths need an index to tell them apart.
            auto *join = new ui::Button(QStringLiteral("JoinButton"), lobby);
            join->setCaption(QStringLiteral("Join %1").arg(i));
            join->onClick.AddListener([this, i] { clicks << QStringLiteral("join %1").arg(i); });
        }
        new ui::Text(QStringLiteral("txtTitle"), lobby);
        login = new ui::Node(QStringLiteral("LoginScreen"), safeArea);
        user = new ui::InputField(QStringLiteral("LoginUsername"), login);
        password = new ui::InputField(QStringLiteral("LoginPassword"), login);
        password->setPassword(true);
        // This text and the receipt below are searched for in the dumps, so they must not occur
        // anywhere else in the tree.
        password->setText(QStringLiteral("hunter2-secret"));
        receipt = new ui::Text(QStringLiteral("txtReceipt"), login);
        receipt->setText(QStringLiteral("receipt-R123"));
        btnLogin = new ui::Button(QStringLiteral("btnLogin"), login);
        btnLogin->setCaption(QStringLiteral("LOGIN"));
        btnLogin->onClick.AddListener([this] { clicks << QStringLiteral("login"); });
        // btnOff is hidden by its own switch and btnDisabled is shown but not interactable. Both
        // have listeners, so a tap that wrongly goes through leaves a trace in clicks.
        auto *off = new ui::Button(QStringLiteral("btnOff"), login, false);
        off->onClick.AddListener([this] { clicks << QStringLiteral("off"); });
        auto *disabled = new ui::Button(QStringLiteral("btnDisabled"), login);
        disabled->setInteractable(false);
        disabled->onClick.AddListener([this] { clicks << QStringLiteral("disabled"); });
        remember = new ui::Toggle(QStringLiteral("RememberMe"), login);
        remember->onValueChanged.AddListener([this](bool on) { clicks << QStringLiteral("remember %1").arg(on); });
        slider = new ui::Slider(QStringLiteral("raiseSlider"), login);
        slider->setMaxValue(100.0f);
        // Raising the minimum brings the value up to 20, which is what the refused slider row in
        // typeAndSet_data expects to find afterwards.
        slider->setMinValue(20.0f);
        dropdown = new ui::Dropdown(QStringLiteral("filter"), login);
        dropdown->setOptions({QStringLiteral("All"), QStringLiteral("Low"), QStringLiteral("High")});
        // A name with a slash in it, to check that paths escape it as %2F and do not split it into
        // two segments.
        new ui::Text(QStringLiteral("a/b"), login);
        // Added last, after the set-up texts are in place, so building the tree leaves clicks
        // empty.
        user->onValueChanged.AddListener([this](const QString &text) { clicks << QStringLiteral("edit ") + text; });
        password->onEndEdit.AddListener([this](const QString &) { clicks << QStringLiteral("password done"); });
    }

    // Must stay declared before safeArea: members are initialized in declaration order, and
    // safeArea takes the address of root as its parent.
    ui::Node root{QStringLiteral("main")};
    ui::Node *safeArea = new ui::Node(QStringLiteral("safeArea"), &root);
    ui::Node *lobby = nullptr;
    ui::Node *login = nullptr;
    ui::InputField *user = nullptr;
    ui::InputField *password = nullptr;
    ui::Text *receipt = nullptr;
    ui::Button *btnLogin = nullptr;
    ui::Toggle *remember = nullptr;
    ui::Slider *slider = nullptr;
    ui::Dropdown *dropdown = nullptr;
    // What the handlers saw, in order. Tests compare the whole list, so an extra event fails just
    // like a missing one.
    QStringList clicks;
};

// Lists a node before its children, hidden ones included.
void collect(ui::Node *node, QList<ui::Node *> &out)
{
    out << node;
    for (ui::Node *child : node->childNodes())
        collect(child, out);
}

// A client of the protocol that keeps what it was sent.
struct Peer {
    // Opens a client of the protocol and records its traffic. Both callbacks hold this, so a Peer
    // must stay at its address, and the protocol has to be told it is closed before it goes away,
    // as closedClientsWaitEnds does.
    explicit Peer(inspect::InspectProtocol &p) : protocol(p)
    {
        id = protocol.open({.send = [this](const QByteArray &m) { received.push_back(OrderedJson::parse(m.toStdString())); },
                            // As a socket may: its end reported while it closes.
                            .close = [this] {
                                // The flag is set before the protocol is told. That call comes
                                // from inside the protocol's own close callback, so the protocol
                                // has to cope with being re-entered for the same client.
                                closed = true;
                                protocol.closed(id);
                            }});
    }
    void say(const QByteArray &text) { protocol.receive(id, text); }
    void ask(const OrderedJson &request) { say(QByteArray::fromStdString(request.dump())); }
    // Gives a null value when nothing has arrived; value() throws on that, since it works on
    // objects only.
    OrderedJson last() const { return received.empty() ? OrderedJson() : received.back(); }
    // Picks out pushed messages by their "event" key. Answers to requests have no such key, fall
    // back to the empty text and are left out.
    std::vector<OrderedJson> events(const char *kind) const
    {
        std::vector<OrderedJson> out;
        for (const OrderedJson &m : received)
            if (m.value("event", "") == kind)
                out.push_back(m);
        return out;
    }

    // Held by reference, so the protocol has to outlive the peer; the tests declare it first.
    inspect::InspectProtocol &protocol;
    int id = 0;
    std::vector<OrderedJson> received;
    bool closed = false;
};

// Sixty-four hex digits, as NewToken makes them. It begins with 0 and ends with f, which the rows
// of tokenMatches_data rely on when they swap in a different first or last digit.
const QByteArray kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

} // namespace

// The tests up to tokenFileInAnImpossiblePlace call single functions directly, on a Tree or on
// plain values. From authentication onwards they go through InspectProtocol, with Peer as the
// client and a VirtualScheduler as the time, so no socket and no real waiting are involved.
class TestInspect : public QObject {
    Q_OBJECT

private slots:
    void resolvePath_data();
    void resolvePath();
    void everyPathLeadsBackToItsNode();
    void tap_data();
    void tap();
    void typeAndSet_data();
    void typeAndSet();
    void maskPayload_data();
    void maskPayload();
    void dumpKeepsSecrets();
    void listenAddress_data();
    void listenAddress();
    void loopbackPeer_data();
    void loopbackPeer();
    void tokenMatches_data();
    void tokenMatches();
    void newTokensDiffer();
    void tokenFileIsOwnerOnly_data();
    void tokenFileIsOwnerOnly();
    void tokenFileInAnImpossiblePlace();
    void authentication_data();
    void authentication();
    void badRequestsAnsweredAndClientKeepsWorking_data();
    void badRequestsAnsweredAndClientKeepsWorking();
    void verbsAct();
    void waitOnVirtualTime_data();
    void waitOnVirtualTime();
    void waitForTextOfASecretRefused();
    void closedClientsWaitEnds();
    void eventsStreamOnlyToListeners();
};

// A path may start at the root or at the name of a node further down, which is then searched for.
// An index in brackets counts the siblings of the same name from zero, and leaving it out means
// the first.
void TestInspect::resolvePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("found"); // the found node's path, or empty
    QTest::addColumn<QString>("error"); // part of the error, when nothing is found
    const QString join3 = QStringLiteral("main/safeArea/LobbyPanel/JoinButton[3]");
    QTest::newRow("full path with index") << join3 << join3 << QString();
    QTest::newRow("from a unique name") << QStringLiteral("LobbyPanel/JoinButton[3]") << join3 << QString();
    QTest::newRow("index 0 without brackets") << QStringLiteral("LobbyPanel/JoinButton")
                                              << QStringLiteral("main/safeArea/LobbyPanel/JoinButton[0]") << QString();
    QTest::newRow("search for an indexed name") << QStringLiteral("JoinButton[2]")
                                                << QStringLiteral("main/safeArea/LobbyPanel/JoinButton[2]") << QString();
    // Hidden nodes can be found too; whether they may be operated is decided later, by the action.
    QTest::newRow("under a hidden parent") << QStringLiteral("LobbyPanel/txtTitle")
                                           << QStringLiteral("main/safeArea/LobbyPanel/txtTitle") << QString();
    // Empty segments are dropped, so stray slashes do no harm; a path of nothing but slashes has
    // no segment left and is an error, as the last row shows.
    QTest::newRow("leading and doubled slashes") << QStringLiteral("/main//safeArea/LoginScreen")
                                                 << QStringLiteral("main/safeArea/LoginScreen") << QString();
    QTest::newRow("escaped slash in a name") << QStringLiteral("LoginScreen/a%2Fb")
                                             << QStringLiteral("main/safeArea/LoginScreen/a%2Fb") << QString();
    // The four buttons have the indices 0 to 3, so 4 is the first one past the end. The error
    // names the parent reached so far, which tells the caller how much of the path was right.
    QTest::newRow("index past the siblings") << QStringLiteral("LobbyPanel/JoinButton[4]") << QString()
                                             << QStringLiteral("no node \"JoinButton[4]\" under main/safeArea/LobbyPanel");
    QTest::newRow("unknown name") << QStringLiteral("Nowhere/btn") << QString() << QStringLiteral("no node \"Nowhere\"");
    QTest::newRow("unknown child") << QStringLiteral("LoginScreen/btnLogout") << QString()
                                   << QStringLiteral("no node \"btnLogout\" under main/safeArea/LoginScreen");
    QTest::newRow("index not a number") << QStringLiteral("JoinButton[x]") << QString() << QStringLiteral("bad path segment");
    QTest::newRow("negative index") << QStringLiteral("JoinButton[-1]") << QString() << QStringLiteral("bad path segment");
    QTest::newRow("unclosed bracket") << QStringLiteral("JoinButton[1") << QString() << QStringLiteral("bad path segment");
    // A percent sign has to be followed by two hex digits, so this is a malformed segment and not
    // an unknown name.
    QTest::newRow("bad escape") << QStringLiteral("a%zzb") << QString() << QStringLiteral("bad path segment");
    QTest::newRow("empty") << QStringLiteral("//") << QString() << QStringLiteral("empty path");
}

void TestInspect::resolvePath()
{
    QFETCH(QString, path);
    QFETCH(QString, found);
    QFETCH(QString, error);
    Tree tree;
    const inspect::Resolved result = inspect::ResolvePath(&tree.root, path);
    // A result has either a node or an error, never both: failed rows must have no node, and found
    // ones an empty error.
    if (found.isEmpty()) {
        QVERIFY(!result.node);
        QVERIFY2(result.error.contains(error), qPrintable(result.error));
    } else {
        QVERIFY2(result.node, qPrintable(result.error));
        // Compares the full path that PathOf gives, so a short form has to lead to exactly the
        // expected node.
        QCOMPARE(inspect::PathOf(result.node), found);
        QVERIFY(result.error.isEmpty());
    }
}

void TestInspect::everyPathLeadsBackToItsNode()
{
    Tree tree;
    QList<ui::Node *> nodes;
    collect(&tree.root, nodes);
    QSet<QString> paths;
    for (ui::Node *node : nodes) {
        const QString path = inspect::PathOf(node);
        // The round trip includes the repeated JoinButton names, the node with a slash in its name
        // and the hidden panel.
        QCOMPARE(inspect::ResolvePath(&tree.root, path).node, node);
        paths.insert(path);
    }
    // The set drops duplicates, so equal sizes mean that no two nodes share a path.
    QCOMPARE(paths.size(), nodes.size());
    // A sibling of another name coming first changes no path.
    const QString before = inspect::PathOf(tree.lobby->childAt(2));
    auto *extra = new ui::Text(QStringLiteral("txtBanner"), tree.lobby);
    extra->SetAsFirstSibling();
    // The new text takes position 0, so the button moves from child 2 to child 3. Its path still
    // ends in JoinButton[2], because the index counts only siblings of the same name.
    QCOMPARE(inspect::PathOf(tree.lobby->childAt(3)), before);
}

void TestInspect::tap_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // empty: the tap acts
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("shown button") << QStringLiteral("btnLogin") << QString() << QStringList{QStringLiteral("login")};
    QTest::newRow("toggle flips") << QStringLiteral("RememberMe") << QString() << QStringList{QStringLiteral("remember 1")};
    // The button's own switch is on, so the error also names the ancestor that hides it. For
    // btnOff in the next row there is no such second part.
    QTest::newRow("button under a hidden parent")
        << QStringLiteral("LobbyPanel/JoinButton[1]")
        << QStringLiteral("main/safeArea/LobbyPanel/JoinButton[1] is hidden: main/safeArea/LobbyPanel is not shown")
        << QStringList();
    QTest::newRow("hidden button") << QStringLiteral("btnOff")
                                   << QStringLiteral("main/safeArea/LoginScreen/btnOff is hidden") << QStringList();
    QTest::newRow("disabled button") << QStringLiteral("btnDisabled")
                                     << QStringLiteral("main/safeArea/LoginScreen/btnDisabled is not interactable")
                                     << QStringList();
    // A node of the wrong kind is refused with its type in the message, even though it is visible.
    QTest::newRow("a text") << QStringLiteral("txtReceipt")
                            << QStringLiteral("main/safeArea/LoginScreen/txtReceipt is a Text: tap applies to buttons and toggles")
                            << QStringList();
    QTest::newRow("a plain node") << QStringLiteral("LoginScreen")
                                  << QStringLiteral("main/safeArea/LoginScreen is a Node: tap applies to buttons and toggles")
                                  << QStringList();
}

void TestInspect::tap()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    QFETCH(QStringList, clicks);
    Tree tree;
    ui::Node *node = inspect::ResolvePath(&tree.root, path).node;
    QVERIFY(node);
    QCOMPARE(inspect::Tap(node), error);
    // For refused taps the expected list is empty, so the error must come without any handler
    // having run.
    QCOMPARE(tree.clicks, clicks);
}

void TestInspect::typeAndSet_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("verb");
    // Kept as JSON so that a number and a text stay distinct: 50 would move the slider, "50" is
    // refused.
    QTest::addColumn<QByteArray>("value"); // JSON
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("after"); // the node's text or value afterwards
    QTest::newRow("type into a field") << QStringLiteral("LoginUsername") << QStringLiteral("type") << QByteArray("\"demo\"")
                                       << QString() << QStringLiteral("demo");
    QTest::newRow("type into a password field") << QStringLiteral("LoginPassword") << QStringLiteral("type")
                                                << QByteArray("\"demo123\"") << QString() << QStringLiteral("demo123");
    QTest::newRow("type into a button") << QStringLiteral("btnLogin") << QStringLiteral("type") << QByteArray("\"x\"")
                                        << QStringLiteral("main/safeArea/LoginScreen/btnLogin is a Button: type applies to input fields")
                                        << QString();
    QTest::newRow("slider within range") << QStringLiteral("raiseSlider") << QStringLiteral("set") << QByteArray("42.5")
                                         << QString() << QStringLiteral("42.5");
    // Too large a number is no error for a slider; 1000 ends at the maximum of 100. A drop-down
    // past its options, in contrast, is refused.
    QTest::newRow("slider clamped") << QStringLiteral("raiseSlider") << QStringLiteral("set") << QByteArray("1000")
                                    << QString() << QStringLiteral("100");
    QTest::newRow("slider given a text") << QStringLiteral("raiseSlider") << QStringLiteral("set") << QByteArray("\"50\"")
                                         << QStringLiteral("main/safeArea/LoginScreen/raiseSlider takes a number")
                                         << QStringLiteral("20");
    QTest::newRow("toggle on") << QStringLiteral("RememberMe") << QStringLiteral("set") << QByteArray("true") << QString()
                               << QStringLiteral("1");
    // Only true and false are taken. A 1 is not read as true, and the toggle stays off.
    QTest::newRow("toggle given a number") << QStringLiteral("RememberMe") << QStringLiteral("set") << QByteArray("1")
                                           << QStringLiteral("main/safeArea/LoginScreen/RememberMe takes true or false")
                                           << QStringLiteral("0");
    QTest::newRow("drop-down by index") << QStringLiteral("filter") << QStringLiteral("set") << QByteArray("2") << QString()
                                        << QStringLiteral("2");
    QTest::newRow("drop-down by text") << QStringLiteral("filter") << QStringLiteral("set") << QByteArray("\"Low\"")
                                       << QString() << QStringLiteral("1");
    // This is 2^32 + 1. Cut down to 32 bits it would become 1 and quietly choose "Low", so the row
    // shows that the range is checked before any narrowing.
    QTest::newRow("drop-down past its options") << QStringLiteral("filter") << QStringLiteral("set")
                                                << QByteArray("4294967297")
                                                << QStringLiteral("main/safeArea/LoginScreen/filter has no such option (it has 3)")
                                                << QStringLiteral("0");
    QTest::newRow("drop-down unknown text") << QStringLiteral("filter") << QStringLiteral("set") << QByteArray("\"Mid\"")
                                            << QStringLiteral("main/safeArea/LoginScreen/filter has no such option (it has 3)")
                                            << QStringLiteral("0");
    // A Text node is none of the kinds compared in typeAndSet(), so its last column is not looked
    // at.
    QTest::newRow("set a text node") << QStringLiteral("txtReceipt") << QStringLiteral("set") << QByteArray("1")
                                     << QStringLiteral("main/safeArea/LoginScreen/txtReceipt is a Text: set applies to "
                                                       "sliders, toggles, drop-downs and input fields")
                                     << QString();
}

void TestInspect::typeAndSet()
{
    QFETCH(QString, path);
    QFETCH(QString, verb);
    QFETCH(QByteArray, value);
    QFETCH(QString, error);
    QFETCH(QString, after);
    Tree tree;
    ui::Node *node = inspect::ResolvePath(&tree.root, path).node;
    QVERIFY(node);
    const OrderedJson json = OrderedJson::parse(value.toStdString());
    // Type takes a plain text, while Set gets the JSON value whole and judges its type itself. get
    // throws if a "type" row holds anything but a JSON text.
    const QString result = verb == u"type" ? inspect::Type(node, QString::fromStdString(json.get<std::string>()))
                                           : inspect::Set(node, json);
    QCOMPARE(result, error);
    // Reads the state back by the kind of node. After an error this shows that the old value is
    // still there; buttons and texts match no branch, so for them only the error counts.
    if (auto *field = qobject_cast<ui::InputField *>(node))
        QCOMPARE(field->text(), after);
    else if (auto *slider = qobject_cast<ui::Slider *>(node))
        QCOMPARE(QString::number(double(slider->value())), after);
    else if (auto *toggle = qobject_cast<ui::Toggle *>(node))
        QCOMPARE(QString::number(int(toggle->isOn())), after);
    else if (auto *dropdown = qobject_cast<ui::Dropdown *>(node))
        QCOMPARE(QString::number(dropdown->value()), after);
    // The player's edit reaches the screen's handlers, as typing does.
    if (path == u"LoginUsername")
        QCOMPARE(tree.clicks, QStringList{QStringLiteral("edit demo")});
    // Typing also finishes the edit, so a handler bound to onEndEdit runs. The user name above is
    // reported as one change with the whole text, not letter by letter.
    if (path == u"LoginPassword")
        QCOMPARE(tree.clicks, QStringList{QStringLiteral("password done")});
}

// Masking goes by the key: a telling word anywhere in it, in any case, hides the value. So
// "receiptData", "deviceTOKEN" and "oldPassword" are covered while "amount" is kept.
void TestInspect::maskPayload_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("masked");
    QTest::newRow("password") << QByteArray(R"({"username":"demo","password":"demo123"})")
                              << QByteArray(R"({"username":"demo","password":"***"})");
    QTest::newRow("nested receipt, amount kept")
        << QByteArray(R"([{"data":{"receiptData":"abc","amount":5}}])")
        << QByteArray(R"([{"data":{"receiptData":"***","amount":5}}])");
    // The value under such a key is replaced whole, even when it is an object, so nothing nested
    // inside it gets through.
    QTest::newRow("push token in any case") << QByteArray(R"({"PushToken":"t1","deviceTOKEN":{"v":"t2"}})")
                                            << QByteArray(R"({"PushToken":"***","deviceTOKEN":"***"})");
    QTest::newRow("in a list of objects") << QByteArray(R"([[{"oldPassword":"a"},{"clientSecret":"b"}],3])")
                                          << QByteArray(R"([[{"oldPassword":"***"},{"clientSecret":"***"}],3])");
    // The word "password" is a list entry here, not a key, so it stays as it is.
    QTest::newRow("nothing secret") << QByteArray(R"([{"roomId":7,"name":"Blue"},"password"])")
                                    << QByteArray(R"([{"roomId":7,"name":"Blue"},"password"])");
}

void TestInspect::maskPayload()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, masked);
    // Compared as text, so masking must also keep the keys in their order.
    QCOMPARE(QByteArray::fromStdString(inspect::MaskPayload(OrderedJson::parse(payload.toStdString())).dump()), masked);
}

void TestInspect::dumpKeepsSecrets()
{
    Tree tree;
    const std::string text = inspect::DumpTree(&tree.root).dump();
    // Searches the complete serialized tree, so the password would be found under whatever key it
    // leaked.
    QVERIFY(text.find("hunter2-secret") == std::string::npos);
    QVERIFY(text.find("receipt-R123") == std::string::npos);
    const OrderedJson password = inspect::NodeState(tree.password);
    QCOMPARE(password.value("password", false), true);
    // The field still says that it holds something, which lets a script check it was filled
    // without learning what is in it.
    QCOMPARE(password.value("empty", true), false);
    QCOMPARE(password.value("masked", false), true);
    QCOMPARE(password.value("path", ""), "main/safeArea/LoginScreen/LoginPassword");
    QCOMPARE(inspect::NodeState(tree.receipt).value("masked", false), true);
    // The key is left out altogether; an empty text would look like a field that is really empty.
    QVERIFY(!inspect::NodeState(tree.receipt).contains("text"));
    // Other nodes keep their texts, and every node says whether it can be operated.
    const OrderedJson login = inspect::NodeState(tree.btnLogin);
    QCOMPARE(login.value("caption", ""), "LOGIN");
    QCOMPARE(login.value("interactable", false), true);
    // A plain node is shown but cannot be operated, so it reports false; the default of true makes
    // a missing key fail.
    QCOMPARE(inspect::NodeState(tree.login).value("interactable", true), false);
    // Depth bounds the dump.
    const OrderedJson shallow = inspect::DumpTree(&tree.root, 1);
    // Depth 1 gives the root and its one child, safeArea, which then has no "children" key at all.
    QCOMPARE(shallow["children"].size(), 1u);
    QVERIFY(!shallow["children"][0].contains("children"));
    // Eight nodes from the root down to the lobby's title, and eleven for LoginScreen and what it
    // holds. Hidden ones are counted, and adding a node to Tree changes this number.
    QCOMPARE(inspect::FlattenTree(&tree.root).size(), 19u);
}

void TestInspect::listenAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address"); // empty: refused
    QTest::addColumn<int>("port");
    // A bare port is taken on the IPv4 loopback address.
    QTest::newRow("port only") << QStringLiteral("7400") << QStringLiteral("127.0.0.1") << 7400;
    // Port 0 is valid and leaves the choice of a free port to the system.
    QTest::newRow("any free port") << QStringLiteral("0") << QStringLiteral("127.0.0.1") << 0;
    QTest::newRow("IPv4 loopback") << QStringLiteral("127.0.0.1:7401") << QStringLiteral("127.0.0.1") << 7401;
    QTest::newRow("localhost") << QStringLiteral("localhost:7402") << QStringLiteral("127.0.0.1") << 7402;
    QTest::newRow("IPv6 loopback") << QStringLiteral("[::1]:7403") << QStringLiteral("::1") << 7403;
    QTest::newRow("every address") << QStringLiteral("0.0.0.0:7400") << QString() << 0;
    QTest::newRow("every IPv6 address") << QStringLiteral("[::]:7400") << QString() << 0;
    QTest::newRow("a network address") << QStringLiteral("192.168.1.20:7400") << QString() << 0;
    QTest::newRow("a host name") << QStringLiteral("example.org:7400") << QString() << 0;
    // Ports end at 65535, so this must be refused and not wrapped to a smaller number.
    QTest::newRow("port too large") << QStringLiteral("70000") << QString() << 0;
    QTest::newRow("not a port") << QStringLiteral("seven") << QString() << 0;
    QTest::newRow("unclosed bracket") << QStringLiteral("[::1:7400") << QString() << 0;
}

void TestInspect::listenAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    const inspect::ListenAddress parsed = inspect::ParseListenAddress(text);
    if (address.isEmpty()) {
        QVERIFY(!parsed.error.isEmpty());
        // A refused text leaves the address null, so a caller cannot go on with a half-read one.
        // The port column means nothing for these rows, hence the early return.
        QVERIFY(parsed.address.isNull());
        return;
    }
    QVERIFY2(parsed.error.isEmpty(), qPrintable(parsed.error));
    QCOMPARE(parsed.address, QHostAddress(address));
    QCOMPARE(int(parsed.port), port);
}

void TestInspect::loopbackPeer_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("served");
    QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("127.0.0.9") << QStringLiteral("127.0.0.9") << true;
    QTest::newRow("::1") << QStringLiteral("::1") << true;
    // A socket that serves both IP versions reports an IPv4 peer in this mapped form, so the IPv4
    // part has to be judged. The mapped LAN address below shows that the prefix alone is not
    // enough.
    QTest::newRow("mapped loopback") << QStringLiteral("::ffff:127.0.0.1") << true;
    QTest::newRow("LAN") << QStringLiteral("10.0.0.5") << false;
    QTest::newRow("mapped LAN") << QStringLiteral("::ffff:10.0.0.5") << false;
    QTest::newRow("IPv6 LAN") << QStringLiteral("fe80::1") << false;
    QTest::newRow("unspecified") << QStringLiteral("0.0.0.0") << false;
}

void TestInspect::loopbackPeer()
{
    QFETCH(QString, peer);
    QFETCH(bool, served);
    QCOMPARE(inspect::IsLoopbackPeer(QHostAddress(peer)), served);
}

void TestInspect::tokenMatches_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same") << kToken << kToken << true;
    // Works on a copy, since replace changes the array in place. The last digit is f and becomes
    // 0, so a comparison that stops early would miss it.
    QTest::newRow("last digit differs") << QByteArray(kToken).replace(63, 1, "0") << kToken << false;
    QTest::newRow("first digit differs") << QByteArray(kToken).replace(0, 1, "1") << kToken << false;
    // Half the token, correct as far as it goes, followed by one that is right but a digit too
    // long: the lengths must agree as well.
    QTest::newRow("a prefix") << kToken.left(32) << kToken << false;
    QTest::newRow("longer") << kToken + "0" << kToken << false;
    QTest::newRow("nothing given") << QByteArray() << kToken << false;
    // Two empty values are equal but must not match, or a channel without a token would admit a
    // client that sends nothing.
    QTest::newRow("no token set") << QByteArray() << QByteArray() << false;
}

void TestInspect::tokenMatches()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, token);
    QFETCH(bool, matches);
    QCOMPARE(inspect::TokenMatches(given, token), matches);
}

void TestInspect::newTokensDiffer()
{
    const QByteArray a = inspect::NewToken();
    const QByteArray b = inspect::NewToken();
    QCOMPARE(a.size(), 64);
    // fromHex skips characters that are not hex digits and toHex writes lower case, so the round
    // trip gives the same text only if all 64 characters are lower-case hex digits, that is 32
    // bytes.
    QVERIFY(QByteArray::fromHex(a).toHex() == a);
    QVERIFY(a != b);
}

void TestInspect::tokenFileIsOwnerOnly_data()
{
    QTest::addColumn<bool>("existing"); // a world-readable file is there first
    QTest::addColumn<int>("umask");
    QTest::newRow("new file") << false << 022;
    // With a mask of 0 the system takes no permission bits away, so the file is private only if
    // the code asks for that itself.
    QTest::newRow("permissive umask") << false << 0;
    // Opening an existing file to write keeps its old mode, so this row fails if the token is
    // simply written over the readable file.
    QTest::newRow("replaces a readable file") << true << 022;
}

void TestInspect::tokenFileIsOwnerOnly()
{
    QFETCH(bool, existing);
    QFETCH(int, umask);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // In the rows without an existing file the data folder is not there either, so WriteTokenFile
    // has to create it.
    const QString file = dir.filePath(QStringLiteral("data/inspect-token"));
    if (existing) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
        old.close();
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                   | QFileDevice::ReadGroup));
    }
    // The mask belongs to the whole process. It is put back straight after the call, before any
    // check can leave the function. The leading :: is needed because the local variable hides the
    // system function.
    const mode_t before = ::umask(mode_t(umask));
    const QString error = inspect::WriteTokenFile(file, kToken);
    ::umask(before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The mask keeps only the nine permission bits; st_mode also carries the file type.
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // The file ends with a line break, which a reader has to strip before using the token.
    QCOMPARE(in.readAll(), kToken + '\n');
    // Nothing left beside it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("inspect-token")});
}

void TestInspect::tokenFileInAnImpossiblePlace()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of the wanted path is an ordinary file, so the folder cannot be made whatever
    // rights the test runs with. The failure has to come back as a text.
    QVERIFY(!inspect::WriteTokenFile(dir.filePath(QStringLiteral("file/inspect-token")), kToken).isEmpty());
}

void TestInspect::authentication_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::newRow("right token") << QByteArray(R"({"id":1,"verb":"auth","token":")" + kToken + "\"}") << QString();
    QTest::newRow("wrong token") << QByteArray(R"({"id":1,"verb":"auth","token":"0000"})") << QStringLiteral("wrong token");
    QTest::newRow("token not a text") << QByteArray(R"({"id":1,"verb":"auth","token":12})")
                                      << QStringLiteral("not authenticated");
    QTest::newRow("no token") << QByteArray(R"({"id":1,"verb":"auth"})") << QStringLiteral("not authenticated");
    QTest::newRow("a verb before the token") << QByteArray(R"({"id":1,"verb":"tap","path":"btnLogin"})")
                                             << QStringLiteral("not authenticated");
    // What an HTTP client would send first. It is answered as malformed and not taken for a failed
    // login.
    QTest::newRow("not JSON") << QByteArray("GET / HTTP/1.1") << QStringLiteral("malformed request");
}

void TestInspect::authentication()
{
    QFETCH(QByteArray, first);
    QFETCH(QString, error);
    timing::VirtualScheduler clock;
    Tree tree;
    // The root is handed over as a function, so the protocol asks for the tree when it needs it.
    // The hooks for going back, screenshots and quitting stay unset here.
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    Peer peer(protocol);
    peer.say(first);
    QCOMPARE(peer.received.size(), 1u);
    if (error.isEmpty()) {
        QCOMPARE(peer.last().value("ok", false), true);
        QCOMPARE(peer.last().value("id", 0), 1);
        QVERIFY(!peer.closed);
    } else {
        QCOMPARE(peer.last().value("ok", true), false);
        QVERIFY2(QString::fromStdString(peer.last().value("error", "")).contains(error),
                 peer.last().dump().c_str());
        // A failed login or an early verb closes the connection; a message that cannot be parsed
        // may leave it open.
        QVERIFY(peer.closed || error == u"malformed request");
    }
    // Whatever follows acts only after the right token.
    peer.ask({{"id", 2}, {"verb", "tap"}, {"path", "btnLogin"}});
    // In the refused rows the client is either closed or still not authenticated, and in both
    // cases the tap must leave no trace.
    QCOMPARE(tree.clicks, error.isEmpty() ? QStringList{QStringLiteral("login")} : QStringList());
}

void TestInspect::badRequestsAnsweredAndClientKeepsWorking_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("error");
    QTest::newRow("not JSON") << QByteArray("{\"verb\":") << QStringLiteral("malformed request");
    QTest::newRow("not an object") << QByteArray("[\"dump\"]") << QStringLiteral("malformed request");
    QTest::newRow("no verb") << QByteArray(R"({"id":3})") << QStringLiteral("no \"verb\"");
    QTest::newRow("verb not a text") << QByteArray(R"({"id":3,"verb":7})") << QStringLiteral("no \"verb\"");
    QTest::newRow("unknown verb") << QByteArray(R"({"id":3,"verb":"swipe"})") << QStringLiteral("unknown verb \"swipe\"");
    QTest::newRow("unknown path") << QByteArray(R"({"id":3,"verb":"tap","path":"Nowhere"})") << QStringLiteral("no node");
    QTest::newRow("path not a text") << QByteArray(R"({"id":3,"verb":"tap","path":[1]})") << QStringLiteral("\"path\" must");
    QTest::newRow("type without text") << QByteArray(R"({"id":3,"verb":"type","path":"LoginUsername"})")
                                       << QStringLiteral("\"text\" must");
    QTest::newRow("set without value") << QByteArray(R"({"id":3,"verb":"set","path":"raiseSlider"})")
                                       << QStringLiteral("\"value\" is missing");
    QTest::newRow("wait without timeout") << QByteArray(R"({"id":3,"verb":"wait","path":"btnLogin"})")
                                          << QStringLiteral("\"timeout\" must");
    // Far above what a wait may last. It gets the same error as a missing timeout, so a client
    // cannot leave a wait behind for ages.
    QTest::newRow("wait too long") << QByteArray(R"({"id":3,"verb":"wait","path":"btnLogin","timeout":1e9})")
                                   << QStringLiteral("\"timeout\" must");
    QTest::newRow("wait for nonsense") << QByteArray(R"({"id":3,"verb":"wait","path":"btnLogin","until":"red","timeout":1})")
                                       << QStringLiteral("\"until\" must");
    QTest::newRow("depth not a number") << QByteArray(R"({"id":3,"verb":"dump","depth":"all"})")
                                        << QStringLiteral("\"depth\" must");
    // The protocol in this test is given no screenshot function, so the verb is known but has
    // nothing to return.
    QTest::newRow("no screenshot") << QByteArray(R"({"id":3,"verb":"screenshot"})") << QStringLiteral("no frame");
}

void TestInspect::badRequestsAnsweredAndClientKeepsWorking()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, error);
    timing::VirtualScheduler clock;
    Tree tree;
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    Peer peer(protocol);
    // Carries no id, which a request may leave out.
    peer.ask({{"verb", "auth"}, {"token", kToken.toStdString()}});
    peer.say(request);
    // One answer to the login and one to the bad request, so nothing goes unanswered or is
    // answered twice.
    QCOMPARE(peer.received.size(), 2u);
    QCOMPARE(peer.last().value("ok", true), false);
    QVERIFY2(QString::fromStdString(peer.last().value("error", "")).contains(error), peer.last().dump().c_str());
    QVERIFY(!peer.closed);
    QVERIFY(tree.clicks.isEmpty());
    // Matters for the wait rows: a request that is refused must not leave a wait registered.
    QCOMPARE(protocol.waitCount(), 0u);
    // The same connection has to work normally after the error.
    peer.ask({{"id", 4}, {"verb", "tap"}, {"path", "btnLogin"}});
    QCOMPARE(peer.last().value("ok", false), true);
    QCOMPARE(tree.clicks, QStringList{QStringLiteral("login")});
}

void TestInspect::verbsAct()
{
    timing::VirtualScheduler clock;
    Tree tree;
    int backs = 0;
    int quits = 0;
    inspect::InspectProtocol protocol({.scheduler = &clock,
                                       .token = kToken,
                                       .root = [&tree] { return &tree.root; },
                                       .back = [&backs] { ++backs; },
                                       .screenshotPng = [] { return QByteArray("\x89PNG", 4); },
                                       .quit = [&quits] { ++quits; }});
    Peer peer(protocol);
    // Several requests in one message, one per line, answered in order.
    peer.say("{\"verb\":\"auth\",\"token\":\"" + kToken + "\"}\n"
             "{\"id\":\"a\",\"verb\":\"type\",\"path\":\"LoginUsername\",\"text\":\"demo\"}\n\n"
             "{\"id\":\"b\",\"verb\":\"set\",\"path\":\"raiseSlider\",\"value\":30}\n"
             "{\"id\":\"c\",\"verb\":\"back\"}\n"
             "{\"id\":\"d\",\"verb\":\"dump\",\"path\":\"LoginScreen/LoginUsername\"}\n"
             "{\"id\":\"e\",\"verb\":\"screenshot\"}\n"
             "{\"id\":\"f\",\"verb\":\"tap\",\"path\":\"LobbyPanel/JoinButton[2]\"}\n"
             "{\"id\":\"g\",\"verb\":\"quit\"}");
    // Eight requests, eight answers: the blank line among them is skipped and does not count as
    // malformed.
    QCOMPARE(peer.received.size(), 8u);
    QStringList ids;
    // Reading a key from a const JSON object requires that the key exists, so every answer must
    // carry "id". The login was sent without one, and its answer shows up as "-".
    for (const OrderedJson &m : peer.received)
        ids << (m["id"].is_string() ? QString::fromStdString(m["id"].get<std::string>()) : QStringLiteral("-"));
    QCOMPARE(ids, (QStringList{"-", "a", "b", "c", "d", "e", "f", "g"}));
    QCOMPARE(tree.user->text(), QStringLiteral("demo"));
    QCOMPARE(tree.slider->value(), 30.0f);
    QCOMPARE(backs, 1);
    // Position 4 answers request d. It already shows the text typed by request a, so each line has
    // taken effect before a later one is handled.
    QCOMPARE(peer.received[4]["node"].value("text", ""), "demo");
    // The four bytes from the screenshot hook in base64. Their length is passed explicitly there,
    // as they are binary data and not a text.
    QCOMPARE(peer.received[5].value("png", ""), "iVBORw==");
    // The lobby is hidden, so this tap is refused in the middle of the batch, and the request
    // after it is still carried out.
    QCOMPARE(peer.received[6].value("ok", true), false);
    QVERIFY(tree.clicks.filter(QStringLiteral("join")).isEmpty());
    QCOMPARE(peer.received[7].value("ok", false), true);
    QCOMPARE(quits, 1);
}

void TestInspect::waitOnVirtualTime_data()
{
    QTest::addColumn<QString>("until");
    QTest::addColumn<double>("changeAt"); // when the tree changes; negative: never
    QTest::addColumn<double>("answeredFrom"); // the answer comes in this span of time
    // In the rows that succeed later this is the change plus 0.05 s, for example 1.02 and 1.07.
    // The two time-out rows allow only the moment of 5 s itself.
    QTest::addColumn<double>("answeredBy");
    QTest::addColumn<bool>("ok");
    // A change is seen at the next look (InspectProtocol::kLookSeconds).
    QTest::newRow("shown once the panel opens") << QStringLiteral("shown") << 1.02 << 1.02 << 1.07 << true;
    QTest::newRow("shown never") << QStringLiteral("shown") << -1.0 << 5.0 << 5.0 << false;
    // The panel does open, but at 6 s, when the wait has already ended.
    QTest::newRow("shown after the time-out") << QStringLiteral("shown") << 6.0 << 5.0 << 5.0 << false;
    QTest::newRow("text once it reads so") << QStringLiteral("text=Welcome") << 2.03 << 2.03 << 2.08 << true;
    // Already true when asked, so the answer comes at once, without waiting for a look.
    QTest::newRow("hidden at once") << QStringLiteral("hidden") << -1.0 << 0.0 << 0.0 << true;
}

void TestInspect::waitOnVirtualTime()
{
    QFETCH(QString, until);
    QFETCH(double, changeAt);
    QFETCH(double, answeredFrom);
    QFETCH(double, answeredBy);
    QFETCH(bool, ok);
    timing::VirtualScheduler clock;
    Tree tree;
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    Peer peer(protocol);
    peer.ask({{"verb", "auth"}, {"token", kToken.toStdString()}});
    auto *title = qobject_cast<ui::Text *>(tree.lobby->child(QStringLiteral("txtTitle")));
    // The panel opens and the text changes in the same step, so one change serves both kinds of
    // condition.
    if (changeAt >= 0)
        clock.after(changeAt, [&] {
            tree.lobby->SetActive(true);
            title->setText(QStringLiteral("Welcome"));
        });
    peer.ask({{"id", 9}, {"verb", "wait"}, {"path", "LobbyPanel/txtTitle"}, {"until", until.toStdString()}, {"timeout", 5}});
    // The first message is the answer to the login. A second one right after the request means the
    // wait was met at once; -1 marks that it is still open.
    double answered = peer.received.size() == 2 ? 0.0 : -1.0;
    // Stops at 10 s, twice the time-out, so a missing answer fails the test instead of looping for
    // ever.
    while (answered < 0 && clock.now() < 10.0) {
        clock.advance(0.01);
        if (peer.received.size() == 2)
            answered = clock.now();
    }
    QVERIFY2(answered >= 0, "no answer");
    // Half a step of slack on either side takes up the rounding that builds up from adding 0.01
    // many times.
    QVERIFY2(answered >= answeredFrom - 0.005 && answered <= answeredBy + 0.005, qPrintable(QString::number(answered)));
    QCOMPARE(peer.last().value("id", 0), 9);
    QCOMPARE(peer.last().value("ok", !ok), ok);
    if (!ok)
        QVERIFY(QString::fromStdString(peer.last().value("error", "")).startsWith(u"timed out after 5 s"));
    // Checked for both outcomes: a time-out also reports the state of the node, so the client can
    // see what it was like instead.
    QCOMPARE(peer.last()["node"].value("path", ""), "main/safeArea/LobbyPanel/txtTitle");
    // Nothing is looked at once no one waits.
    QCOMPARE(protocol.waitCount(), 0u);
    QVERIFY(!protocol.looking());
}

void TestInspect::waitForTextOfASecretRefused()
{
    timing::VirtualScheduler clock;
    Tree tree;
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    Peer peer(protocol);
    peer.ask({{"verb", "auth"}, {"token", kToken.toStdString()}});
    // Otherwise its answer would tell, one guess at a time, what the field holds.
    peer.ask({{"id", 1}, {"verb", "wait"}, {"path", "LoginPassword"}, {"until", "text=hunter2-secret"}, {"timeout", 1}});
    QCOMPARE(peer.last().value("ok", true), false);
    // The text asked for is the right one, and still the answer is a refusal at once, not a
    // success or a time-out.
    QCOMPARE(peer.last().value("error", ""), "the text of main/safeArea/LoginScreen/LoginPassword is not shown on this channel");
    QCOMPARE(protocol.waitCount(), 0u);
}

void TestInspect::closedClientsWaitEnds()
{
    timing::VirtualScheduler clock;
    Tree tree;
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    // On the heap so that it can be destroyed while the protocol and the clock live on.
    auto peer = std::make_unique<Peer>(protocol);
    peer->ask({{"verb", "auth"}, {"token", kToken.toStdString()}});
    // Without "until" the wait stays open on the hidden panel, so there is something pending when
    // the client goes.
    peer->ask({{"id", 1}, {"verb", "wait"}, {"path", "LobbyPanel"}, {"timeout", 5}});
    QCOMPARE(protocol.waitCount(), 1u);
    QVERIFY(protocol.looking());
    // The protocol is told first and the Peer destroyed after; the other way round it would hold
    // callbacks into a dead object.
    protocol.closed(peer->id);
    peer.reset(); // its send function would now dangle
    QCOMPARE(protocol.waitCount(), 0u);
    QVERIFY(!protocol.looking());
    // Goes past the 5 s time-out. A timer left behind would now answer through the destroyed peer.
    clock.advance(10);
}

void TestInspect::eventsStreamOnlyToListeners()
{
    timing::VirtualScheduler clock;
    Tree tree;
    inspect::InspectProtocol protocol({.scheduler = &clock, .token = kToken, .root = [&tree] { return &tree.root; }});
    Peer listener(protocol);
    // Logged in like the first but never asks for events, so it must receive none.
    Peer other(protocol);
    for (Peer *p : {&listener, &other})
        p->ask({{"verb", "auth"}, {"token", kToken.toStdString()}});
    // Nobody listens: nothing is looked at or recorded.
    protocol.socketEvent("/", "LobbyUpdate", OrderedJson::array({{{"rooms", 1}}}));
    QVERIFY(!protocol.looking());
    listener.ask({{"id", 1}, {"verb", "events"}});
    QVERIFY(protocol.looking());
    // Four changes fall between two looks: a masked text, a caption, a panel that opens and a new
    // node. They are found by comparing the tree with what the last look saw.
    tree.receipt->setText(QStringLiteral("receipt-R999"));
    tree.btnLogin->setCaption(QStringLiteral("SIGN IN"));
    tree.lobby->SetActive(true);
    new ui::Text(QStringLiteral("txtNew"), tree.login);
    clock.advance(0.06);
    protocol.socketEvent("/game", "purchaseVerified",
                         OrderedJson::array({{{"receipt", "R999"}, {"chips", 500}, {"pushToken", "tk"}}}));
    const std::vector<OrderedJson> nodes = listener.events("node");
    // The events come in the order of the tree, not of the changes: LobbyPanel opened after the
    // caption changed, yet it is told first. The new receipt text gives no event of its own.
    QStringList changes;
    for (const OrderedJson &e : nodes)
        changes << QString::fromStdString(e.value("change", "") + " " + e.value("path", ""));
    // The panel's children, shown with it, are not told one by one; the masked
    // text's change shows no text.
    QCOMPARE(changes, (QStringList{"changed main/safeArea/LobbyPanel", "changed main/safeArea/LoginScreen/btnLogin",
                                   "added main/safeArea/LoginScreen/txtNew"}));
    // The second event is the one for btnLogin; it brings the new state along, so the listener
    // need not ask for it.
    QCOMPARE(nodes[1]["state"].value("caption", ""), "SIGN IN");
    const std::vector<OrderedJson> sockets = listener.events("socket");
    // LobbyUpdate came before anyone listened and is not delivered later.
    QCOMPARE(sockets.size(), 1u);
    QCOMPARE(QByteArray::fromStdString(sockets[0].dump()),
             QByteArray(R"({"event":"socket","nsp":"/game","name":"purchaseVerified","args":[{"receipt":"***","chips":500,"pushToken":"***"}]})"));
    // The new receipt value was put both into a node and into the socket message, so this covers
    // both ways it could get out.
    for (const OrderedJson &m : listener.received)
        QVERIFY(m.dump().find("R999") == std::string::npos);
    QVERIFY(other.events("node").empty() && other.events("socket").empty());
    // Switched off, the stream stops and the tree is no longer looked at.
    listener.ask({{"id", 2}, {"verb", "events"}, {"on", false}});
    QVERIFY(!protocol.looking());
    tree.btnLogin->setCaption(QStringLiteral("LOGIN"));
    // A full second spans many looks, so a stream still running would have reported the caption.
    clock.advance(1);
    QCOMPARE(listener.events("node").size(), nodes.size());
}

QTEST_GUILESS_MAIN(TestInspect)
#include "tst_inspect.moc"
