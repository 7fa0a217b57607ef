// The model dump (every node with its state, children in sibling order) and
// the golden-file helper that tests compare dumps with.

#include <QTemporaryDir>
#include <QTest>

#include "support/GoldenFile.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/NodeDump.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"

namespace {

// A small screen with one of each control, as a screen model would build it.
struct SamplePanel {
    // The controls are raw pointers because their parent node owns them; only the panel is a
    // value, declared first so that its address is valid for the controls below. Declaration order
    // is also sibling order, and dumpFields relies on it: inputPassword is child 2 and settings is
    // child 5.
    ui::Node panel{"LoginPanel"};
    ui::Text *txtTitle = new ui::Text("txtTitle", &panel);
    ui::InputField *inputUserName = new ui::InputField("inputUserName", &panel);
    ui::InputField *inputPassword = new ui::InputField("inputPassword", &panel);
    ui::Toggle *toggleRemember = new ui::Toggle("toggleRemember", &panel);
    ui::Button *btnOK = new ui::Button("btnOK", &panel);
    // Built inactive, so the slider and dropdown under it stay active themselves but are not
    // shown. dumpFields checks both flags.
    ui::Node *settings = new ui::Node("settings", &panel, false);
    ui::Slider *sliderVolume = new ui::Slider("sliderVolume", settings);
    ui::Dropdown *dropdownSeats = new ui::Dropdown("dropdownSeats", settings);
    ui::ScrollView *scrollView = new ui::ScrollView("scrollView", &panel);
    // Hangs under scrollView, just as the slider and dropdown hang under settings, which leaves
    // the panel with seven direct children.
    ui::Image *imgLogo = new ui::Image("imgLogo", scrollView);

    SamplePanel()
    {
        txtTitle->setText("Welcome");
        txtTitle->setColor(QColor("#ffcc00"));
        inputUserName->setText("player1");
        inputUserName->setPlaceholder("User name");
        inputPassword->setPassword(true);
        inputPassword->setText("s3cret-pass");
        toggleRemember->setIsOn(true);
        btnOK->setCaption("OK");
        btnOK->setInteractable(false);
        sliderVolume->setMaxValue(1.0f);
        // A float cannot hold 0.1 exactly, so widening it to double would show the error; this
        // value makes the dump's rounding testable.
        sliderVolume->setValue(0.1f);
        dropdownSeats->setOptions({"2", "6", "9"});
        // The value is a zero-based index into the options: 1 selects "6", which the dump reports
        // as captionText.
        dropdownSeats->setValue(1);
        scrollView->setVerticalNormalizedPosition(0.0);
        imgLogo->setSprite("logo");
        imgLogo->setFillAmount(0.5f);
        imgLogo->setOpacity(0.5);
    }
};

// Gives a marker for a value that is not a string, where get() would throw, so the calling
// QCOMPARE fails with something readable.
QString str(const nlohmann::ordered_json &j)
{
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QStringLiteral("<not a text>");
}

} // namespace

// Dump tests each build a fresh SamplePanel, so one test's reordering cannot leak into another.
// The diff and golden tests use small literal inputs and need no nodes.
class TestDump : public QObject {
    Q_OBJECT

private slots:
    void wholePanelMatchesItsGolden()
    {
        SamplePanel s;
        // A change to SamplePanel that shows in its dump needs a matching change in this golden
        // file.
        HOLDEM_COMPARE_GOLDEN(ui::DumpNodeText(&s.panel), "ui/sample_panel.json");
    }

    void dumpFields()
    {
        SamplePanel s;
        const auto j = ui::DumpNode(&s.panel);
        QCOMPARE(str(j["name"]), QStringLiteral("LoginPanel"));
        QCOMPARE(j["children"].size(), std::size_t(7));
        const auto &password = j["children"][2];
        QCOMPARE(str(password["name"]), QStringLiteral("inputPassword"));
        // The key is left out entirely, not written as an empty text. The next check searches the
        // whole dump, so the password cannot turn up under another key either.
        QVERIFY(!password.contains("text"));
        QVERIFY(ui::DumpNodeText(&s.panel).indexOf("s3cret") < 0); // never in a dump
        const auto &settings = j["children"][5];
        QVERIFY(!settings["shown"].get<bool>());
        // The slider's own flag is still true; "shown" is false only because its parent is
        // inactive.
        QVERIFY(!settings["children"][0]["shown"].get<bool>());
        QVERIFY(settings["children"][0]["activeSelf"].get<bool>());
        QCOMPARE(settings["children"][0]["value"].get<double>(), 0.1); // as it reads, not 0.100000001
        QCOMPARE(str(settings["children"][1]["captionText"]), QStringLiteral("6"));
    }

    void childrenFollowSiblingOrder()
    {
        SamplePanel s;
        // Moves the title from index 0 to the end, which makes inputUserName the first child
        // although it was created second.
        s.txtTitle->SetAsLastSibling();
        const auto j = ui::DumpNode(&s.panel);
        QCOMPARE(str(j["children"].back()["name"]), QStringLiteral("txtTitle"));
        QCOMPARE(str(j["children"].front()["name"]), QStringLiteral("inputUserName"));
        // A null node dumps as an empty object, not as JSON null.
        QVERIFY(ui::DumpNode(nullptr) == nlohmann::ordered_json::object());
    }

    void lineDiff_data()
    {
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QString>("diff");
        QTest::newRow("one line changed")
            << QStringList{"a", "b", "c"} << QStringList{"a", "B", "c"}
            << "@@ expected line 1, actual line 1 @@\n  a\n- b\n+ B\n  c";
        QTest::newRow("line added at the end") << QStringList{"a"} << QStringList{"a", "z"}
                                               << "@@ expected line 1, actual line 1 @@\n  a\n+ z";
        QTest::newRow("far apart changes make two hunks")
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}
            << QStringList{"x", "2", "3", "4", "5", "6", "7", "8", "9", "y"}
            << "@@ expected line 1, actual line 1 @@\n- 1\n+ x\n  2\n  3\n  4\n"
               "@@ expected line 7, actual line 7 @@\n  7\n  8\n  9\n- 10\n+ y";
        QTest::newRow("identical") << QStringList{"a"} << QStringList{"a"} << "";
    }

    void lineDiff()
    {
        QFETCH(QStringList, expected);
        QFETCH(QStringList, actual);
        QFETCH(QString, diff);
        QCOMPARE(holdem::test::lineDiff(expected, actual), diff);
    }

    void goldenHelper()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Clears a value inherited from the shell, which could turn the first comparison into a
        // rewrite.
        qunsetenv("HOLDEM_UPDATE_GOLDEN");
        const QByteArray v1 = "{\n  \"name\": \"a\",\n  \"shown\": true\n}\n";

        auto r = holdem::test::compareGolden(v1, "x/golden.json", dir.path());
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains("missing"), qPrintable(r.message));

        // In update mode the missing file is written, along with its folder x. The variable is
        // unset right after the call so that the next comparisons really compare.
        qputenv("HOLDEM_UPDATE_GOLDEN", "1");
        r = holdem::test::compareGolden(v1, "x/golden.json", dir.path());
        qunsetenv("HOLDEM_UPDATE_GOLDEN");
        QVERIFY(r.ok && r.rewritten);
        QVERIFY(QFile::exists(dir.filePath("x/golden.json")));

        r = holdem::test::compareGolden(v1, "x/golden.json", dir.path());
        QVERIFY(r.ok);
        // The golden file's own formatting does not matter for JSON.
        r = holdem::test::compareGolden("{\"name\":\"a\",\"shown\":true}", "x/golden.json", dir.path());
        QVERIFY2(r.ok, qPrintable(r.message));

        const QByteArray v2 = "{\n  \"name\": \"a\",\n  \"shown\": false\n}\n";
        r = holdem::test::compareGolden(v2, "x/golden.json", dir.path());
        QVERIFY(!r.ok);
        // Three spaces follow each sign: one from the diff format and two from the JSON
        // indentation.
        QVERIFY2(r.message.contains("-   \"shown\": true") && r.message.contains("+   \"shown\": false"),
                 qPrintable(r.message));

        // "0" does not ask for a rewrite.
        qputenv("HOLDEM_UPDATE_GOLDEN", "0");
        r = holdem::test::compareGolden(v2, "x/golden.json", dir.path());
        qunsetenv("HOLDEM_UPDATE_GOLDEN");
        QVERIFY(!r.ok && !r.rewritten);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDump)
#include "tst_dump.moc"
