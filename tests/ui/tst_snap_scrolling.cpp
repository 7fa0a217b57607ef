// The snapping carousel on virtual time: the panels' layout, the nearest
// panel selected and grown, the glide onto it once the content moves slowly
// and nobody drags, inertia off past the ends, and the display kept awake
// only while the carousel is shown.

#include <QTest>

#include <memory>
#include <vector>

#include "timing/VirtualScheduler.h"
#include "ui/Node.h"
#include "ui/SnapScrolling.h"

namespace {

// A shown carousel of `count` panels 300 wide with a gap of 20.
struct Carousel {
    explicit Carousel(int count)
    {
        screen = std::make_unique<ui::Node>(QStringLiteral("screen"), nullptr, false);
        carousel = new ui::SnapScrolling(QStringLiteral("carousel"), screen.get());
        carousel->panelWidth = 300;
        carousel->panOffset = 20;
        carousel->scaleOffset = 2;
        carousel->keepAwake = [this](bool on) { awake.push_back(on); };
        std::vector<ui::Node *> panels;
        for (int i = 0; i < count; ++i) {
            auto *panel = new ui::Node(QStringLiteral("panel%1").arg(i), carousel, false);
            panel->setPosition(QPointF(999, 10 + i));
            panels.push_back(panel);
        }
        carousel->setPanels(panels);
    }

    timing::VirtualScheduler clock;
    std::unique_ptr<ui::Node> screen;
    ui::SnapScrolling *carousel = nullptr;
    std::vector<bool> awake;
};

} // namespace

class TestSnapScrolling : public QObject {
    Q_OBJECT

private slots:
    void panelsFollowTheReferenceWidthAndTheGap()
    {
        Carousel c(3);
        QVERIFY(c.awake.empty()); // not shown yet
        c.screen->SetActive(true);
        QCOMPARE(c.awake, std::vector<bool>{true});
        QCOMPARE(c.carousel->pansPos(), (std::vector<double>{0, 320, 640}));
        for (int i = 0; i < 3; ++i) {
            ui::Node *panel = c.carousel->panelList().at(i);
            QVERIFY(panel->activeSelf());
            QCOMPARE(panel->position(), QPointF(320.0 * i, 10 + i)); // its own height kept
        }
        QCOMPARE(c.carousel->contentWidth(), 940.0);
        c.screen->SetActive(false);
        QCOMPARE(c.awake, (std::vector<bool>{true, false}));
        // Hidden, it runs nothing on the frames.
        QVERIFY(!c.clock.framesRunning());
    }

    void targetScale_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("scale");
        QTest::newRow("on the content position: the upper end plus 0.3") << 0.0 << 1.3;
        QTest::newRow("near: clamped to 1") << 20.0 << 1.3;
        QTest::newRow("between") << 50.0 << 0.8 + 0.3;
        QTest::newRow("far: clamped to 0.5") << 1000.0 << 0.8;
    }

    void targetScale()
    {
        QFETCH(double, distance);
        QFETCH(double, scale);
        Carousel c(2);
        QVERIFY(qFuzzyCompare(c.carousel->targetScale(distance), scale));
    }

    void theNearestPanelIsSelectedAndTheContentGlidesOntoIt_data()
    {
        QTest::addColumn<double>("contentX");
        QTest::addColumn<int>("selected");
        QTest::newRow("just past the second") << 350.0 << 1;
        QTest::newRow("a tie goes to the first") << 160.0 << 0;
        QTest::newRow("before the first") << -80.0 << 0;
        QTest::newRow("beyond the last") << 900.0 << 2;
    }

    void theNearestPanelIsSelectedAndTheContentGlidesOntoIt()
    {
        QFETCH(double, contentX);
        QFETCH(int, selected);
        Carousel c(3);
        c.screen->SetActive(true);
        c.carousel->setContentX(contentX);
        c.clock.advance(0.05); // a few frames: at least one fixed step
        QCOMPARE(c.carousel->selectedPanID(), selected);
        QVERIFY(!c.carousel->inertia()); // slow and nobody drags
        c.clock.advance(3);
        QVERIFY(std::abs(c.carousel->contentX() - c.carousel->pansPos()[std::size_t(selected)]) < 0.5);
        // The selected panel grew, the others shrank.
        for (int i = 0; i < 3; ++i)
            QVERIFY(i == selected ? c.carousel->pansScale()[std::size_t(i)] > 1.25
                                  : c.carousel->pansScale()[std::size_t(i)] < 0.85);
    }

    void noGlideWhileDraggedOrFlickedFast_data()
    {
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<double>("velocity");
        QTest::newRow("a drag") << true << 0.0;
        QTest::newRow("a fast flick") << false << 900.0;
    }

    void noGlideWhileDraggedOrFlickedFast()
    {
        QFETCH(bool, dragging);
        QFETCH(double, velocity);
        Carousel c(3);
        c.screen->SetActive(true);
        c.carousel->Scrolling(dragging);
        c.carousel->setVelocity(velocity);
        c.carousel->setContentX(350);
        c.clock.advance(1);
        QCOMPARE(c.carousel->contentX(), 350.0);
        QVERIFY(c.carousel->inertia()); // still flicking
        // The drag ends, the flick slows: it glides.
        c.carousel->Scrolling(false);
        c.carousel->setVelocity(100);
        c.clock.advance(2);
        QVERIFY(std::abs(c.carousel->contentX() - 320) < 0.5);
    }

    void aDragSwitchesInertiaBackOn()
    {
        Carousel c(2);
        c.screen->SetActive(true);
        c.carousel->setContentX(-50); // past the first panel
        c.carousel->setVelocity(900); // fast, but out of the panels
        c.clock.advance(0.05);
        QVERIFY(!c.carousel->inertia());
        c.carousel->Scrolling(true);
        QVERIFY(c.carousel->inertia());
        QVERIFY(c.carousel->isScrolling());
    }

    void theFramesStopOnceSettledAndAReportStartsThemAgain()
    {
        Carousel c(3);
        c.screen->SetActive(true);
        c.carousel->setContentX(300);
        QVERIFY(c.clock.framesRunning());
        c.clock.advance(5);
        // On its panel, every scale at its target: nothing left to step.
        QCOMPARE(c.carousel->contentX(), 320.0);
        QCOMPARE(c.carousel->pansScale()[1], c.carousel->targetScale(0));
        QVERIFY(!c.clock.framesRunning());
        c.carousel->Scrolling(true);
        QVERIFY(c.clock.framesRunning());
        c.carousel->Scrolling(false);
        c.carousel->setContentX(650);
        c.clock.advance(5);
        QCOMPARE(c.carousel->contentX(), 640.0);
        QVERIFY(!c.clock.framesRunning());
    }

    void unusableReportsAndNoPanelsChangeNothing()
    {
        Carousel empty(0);
        empty.screen->SetActive(true);
        empty.carousel->setContentX(100);
        empty.clock.advance(1);
        QCOMPARE(empty.carousel->contentX(), 100.0);
        Carousel c(2);
        c.screen->SetActive(true);
        c.carousel->setContentX(qQNaN());
        c.carousel->setVelocity(qInf());
        QCOMPARE(c.carousel->contentX(), 0.0);
        QCOMPARE(c.carousel->velocity(), 0.0);
    }
};

QTEST_GUILESS_MAIN(TestSnapScrolling)
#include "tst_snap_scrolling.moc"
