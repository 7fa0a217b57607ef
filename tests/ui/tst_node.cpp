// The node tree: shown/hidden propagation and its hooks, sibling order,
// re-parenting, and the sequences and motions a node owns.

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "timing/Sequence.h"
#include "timing/VirtualScheduler.h"
#include "ui/Node.h"

namespace {

// A node that records its hooks in a shared log and may run extra code in them.
class Probe : public ui::Node {
public:
    // Keeps only a pointer to the log, so the log must outlive the probe, including probes
    // destroyed through their parent.
    Probe(const QString &name, ui::Node *parent, QStringList *log, bool active = true)
        : ui::Node(name, parent, active), log_(log)
    {
    }
    // May stay empty. It runs after the hook's own log entry, so hooks it triggers appear later in
    // the log.
    std::function<void()> whenShown;
    std::function<void()> whenHidden;

protected:
    void OnShown() override
    {
        log_->append(QStringLiteral("+") + name());
        if (whenShown)
            whenShown();
    }
    void OnHidden() override
    {
        log_->append(QStringLiteral("-") + name());
        if (whenHidden)
            whenHidden();
    }

private:
    QStringList *log_;
};

// root { a { a1, a2 }, b }
struct Tree {
    // Declared before root so that it is destroyed after the probes that point to it.
    QStringList log;
    std::unique_ptr<Probe> root;
    // Plain lookups that own nothing: root owns the other nodes. Deleting a node leaves its entry
    // dangling.
    std::map<QString, Probe *> nodes;

    // The listed names start with their own flag off. Siblings are created in order, so a comes
    // before b and hooks reach a's subtree first.
    explicit Tree(const QStringList &inactive)
    {
        auto active = [&](const char *n) { return !inactive.contains(QLatin1String(n)); };
        root = std::make_unique<Probe>("root", nullptr, &log, active("root"));
        auto *a = new Probe("a", root.get(), &log, active("a"));
        auto *a1 = new Probe("a1", a, &log, active("a1"));
        auto *a2 = new Probe("a2", a, &log, active("a2"));
        auto *b = new Probe("b", root.get(), &log, active("b"));
        nodes = {{"root", root.get()}, {"a", a}, {"a1", a1}, {"a2", a2}, {"b", b}};
    }
    // Lists names in tree order, matching the order of the hooks; walking the map would sort root
    // last. It reads each node, so it must not be called once one has been deleted.
    QString shownList() const
    {
        QStringList out;
        for (const char *n : {"root", "a", "a1", "a2", "b"})
            if (nodes.at(n)->activeInHierarchy())
                out << n;
        return out.join(u',');
    }
};

QStringList childNames(const ui::Node *parent)
{
    QStringList out;
    for (const ui::Node *c : parent->childNodes())
        out << c->name();
    return out;
}

} // namespace

// Most tests compare a log of hooks, because their order and absence matter as much as the final
// state. Where sequences or motions are involved, a virtual scheduler supplies the time.
class TestNode : public QObject {
    Q_OBJECT

private slots:
    // A hook runs only when a node's effective state changes, which needs its own flag and those
    // of its ancestors. Parents are told before children, on hiding as well as on showing.
    void propagation_data()
    {
        QTest::addColumn<QStringList>("inactive"); // nodes made inactive
        QTest::addColumn<QStringList>("ops");      // "name:0" hides, "name:1" shows
        QTest::addColumn<QString>("log");          // hooks in the order they ran
        QTest::addColumn<QString>("shown");        // nodes shown at the end

        QTest::newRow("hide root") << QStringList{} << QStringList{"root:0"}
                                   << "-root,-a,-a1,-a2,-b" << "";
        // a2 was already hidden by its own flag, so hiding root changes nothing for it.
        QTest::newRow("hide root, a2 inactive") << QStringList{"a2"} << QStringList{"root:0"}
                                                << "-root,-a,-a1,-b" << "";
        QTest::newRow("hide and show root") << QStringList{} << QStringList{"root:0", "root:1"}
                                            << "-root,-a,-a1,-a2,-b,+root,+a,+a1,+a2,+b" << "root,a,a1,a2,b";
        // Hiding root hides all five. "a:0" then only clears a's own flag without a hook, and
        // showing root stops at a, leaving root and b.
        QTest::newRow("child hidden under hidden parent, parent shown")
            << QStringList{} << QStringList{"root:0", "a:0", "root:1"}
            << "-root,-a,-a1,-a2,-b,+root,+b" << "root,b";
        QTest::newRow("child shown under hidden parent runs no hook")
            << QStringList{} << QStringList{"a:0", "root:0", "a:1"}
            << "-a,-a1,-a2,-root,-b" << "";
        QTest::newRow("then parent shown shows the child's subtree")
            << QStringList{} << QStringList{"a:0", "root:0", "a:1", "root:1"}
            << "-a,-a1,-a2,-root,-b,+root,+a,+a1,+a2,+b" << "root,a,a1,a2,b";
        QTest::newRow("same value twice runs nothing") << QStringList{} << QStringList{"a:1", "root:1"}
                                                       << "" << "root,a,a1,a2,b";
        QTest::newRow("hide a leaf") << QStringList{} << QStringList{"a1:0"} << "-a1" << "root,a,a2,b";
        QTest::newRow("leaf toggled under an inactive root")
            << QStringList{"root"} << QStringList{"a1:0", "a1:1"} << "" << "";
        // Showing root reaches a, a1 and b, whose own flags are on; a2 stays hidden by its own
        // flag.
        QTest::newRow("inactive root shown") << QStringList{"root", "a2"} << QStringList{"root:1"}
                                             << "+root,+a,+a1,+b" << "root,a,a1,b";
        QTest::newRow("inactive middle shown") << QStringList{"a"} << QStringList{"a:1"}
                                               << "+a,+a1,+a2" << "root,a,a1,a2,b";
    }

    void propagation()
    {
        QFETCH(QStringList, inactive);
        QFETCH(QStringList, ops);
        QFETCH(QString, log);
        QFETCH(QString, shown);

        Tree t(inactive);
        // Spies are QObjects and cannot be copied, hence the pointers. They attach after the tree
        // is built and record only what the operations cause.
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (auto &[name, node] : t.nodes)
            spies[name] = std::make_unique<QSignalSpy>(node, &ui::Node::shownChanged);

        for (const QString &op : ops) {
            // "a:0" splits into the node name and the flag; anything but "1" hides.
            const QStringList parts = op.split(u':');
            t.nodes.at(parts[0])->SetActive(parts[1] == u"1");
        }
        QCOMPARE(t.log.join(u','), log);
        QCOMPARE(t.shownList(), shown);
        // One shownChanged per hook, per node.
        for (auto &[name, spy] : spies) {
            // Counts whole entries, so "+a" does not match "+a1".
            const auto hooks = t.log.count(QStringLiteral("+") + name) + t.log.count(QStringLiteral("-") + name);
            QCOMPARE(spy->count(), int(hooks));
        }
    }

    void nodeAddedUnderHiddenParentStartsHidden()
    {
        QStringList log;
        Probe parent("p", nullptr, &log, false);
        auto *child = new Probe("c", &parent, &log);
        QVERIFY(child->activeSelf());
        QVERIFY(!child->activeInHierarchy());
        QVERIFY(log.isEmpty());
        // The child's own flag was on all along, so showing the parent is enough to run its hook,
        // after the parent's.
        parent.SetActive(true);
        QCOMPARE(log, (QStringList{"+p", "+c"}));
    }

    void nodeAddedUnderShownParentIsShownWithoutHook()
    {
        QStringList log;
        Probe parent("p", nullptr, &log);
        auto *child = new Probe("c", &parent, &log);
        // Being created under a shown parent is not a change of state. Setup that depends on
        // OnShown therefore does not run for such a node, although OnHidden still runs later.
        QVERIFY(child->activeInHierarchy());
        QVERIFY(log.isEmpty());
        parent.SetActive(false);
        QCOMPARE(log, (QStringList{"-p", "-c"}));
    }

    void hookHidingAChildNotYetShownSkipsIt()
    {
        Tree t({"root"});
        // Runs after root is marked shown but before propagation reaches a, so a's flag is already
        // off when its turn comes.
        t.nodes.at("root")->whenShown = [&] { t.nodes.at("a")->SetActive(false); };
        t.nodes.at("root")->SetActive(true);
        // a was never told it was shown, so it is not told it is hidden.
        QCOMPARE(t.log.join(u','), QStringLiteral("+root,+b"));
        QCOMPARE(t.shownList(), QStringLiteral("root,b"));
    }

    void hookHidingTheRootStopsThePropagation()
    {
        Tree t({"root"});
        // The inner hide undoes only what has been announced: root and a. When control returns to
        // the outer show, it must notice the change and not go on to a1, a2 or b.
        t.nodes.at("a")->whenShown = [&] { t.nodes.at("root")->SetActive(false); };
        t.nodes.at("root")->SetActive(true);
        QCOMPARE(t.log.join(u','), QStringLiteral("+root,+a,-root,-a"));
        QCOMPARE(t.shownList(), QString());
    }

    void hookDestroyingASiblingIsSafe()
    {
        Tree t({"root"});
        // Deletes b while root is still working through its children, so propagation must not
        // reach b through a stale pointer. The entry in nodes dangles afterwards, which is why the
        // check below uses childNames and not shownList.
        t.nodes.at("a")->whenShown = [&] { delete t.nodes.at("b"); };
        t.nodes.at("root")->SetActive(true);
        QCOMPARE(t.log.join(u','), QStringLiteral("+root,+a,+a1,+a2"));
        QCOMPARE(childNames(t.root.get()), QStringList{"a"});
    }

    void siblingOrder_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("order");
        // Listed in name order, because the test collects them from a map sorted by name.
        QTest::addColumn<QStringList>("indexSignals"); // nodes told their index changed

        const QStringList all{"c0", "c1", "c2", "c3"};
        // c1 goes from 1 to 3, and c2 and c3 each move down one. c0 keeps index 0 and gets no
        // signal. The index column is ignored for "first" and "last".
        QTest::newRow("last: middle") << "last" << "c1" << 0 << QStringList{"c0", "c2", "c3", "c1"}
                                      << QStringList{"c1", "c2", "c3"};
        QTest::newRow("last: first") << "last" << "c0" << 0 << QStringList{"c1", "c2", "c3", "c0"} << all;
        QTest::newRow("last: already last") << "last" << "c3" << 0 << all << QStringList{};
        QTest::newRow("first: last") << "first" << "c3" << 0 << QStringList{"c3", "c0", "c1", "c2"} << all;
        // The index is the final position: taking c0 out leaves c1, c2, c3, and inserting at 2
        // gives c1, c2, c0, c3.
        QTest::newRow("index 2") << "index" << "c0" << 2 << QStringList{"c1", "c2", "c0", "c3"}
                                 << QStringList{"c0", "c1", "c2"};
        // Clamped to the last position, 3 here; the next row clamps -5 to 0.
        QTest::newRow("index beyond the end") << "index" << "c1" << 99 << QStringList{"c0", "c2", "c3", "c1"}
                                              << QStringList{"c1", "c2", "c3"};
        QTest::newRow("negative index") << "index" << "c2" << -5 << QStringList{"c2", "c0", "c1", "c3"}
                                        << QStringList{"c0", "c1", "c2"};
    }

    void siblingOrder()
    {
        QFETCH(QString, op);
        QFETCH(QString, node);
        QFETCH(int, index);
        QFETCH(QStringList, order);
        QFETCH(QStringList, indexSignals);

        ui::Node parent("p");
        std::map<QString, ui::Node *> kids;
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (const char *n : {"c0", "c1", "c2", "c3"}) {
            kids[n] = new ui::Node(n, &parent);
            spies[n] = std::make_unique<QSignalSpy>(kids[n], &ui::Node::siblingIndexChanged);
        }
        // Attached once all four children exist, so their creation is not counted.
        QSignalSpy reordered(&parent, &ui::Node::childNodesChanged);
        ui::Node *target = kids.at(node);
        if (op == u"last")
            target->SetAsLastSibling();
        else if (op == u"first")
            target->SetAsFirstSibling();
        else
            target->SetSiblingIndex(index);

        QCOMPARE(childNames(&parent), order);
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(kids.at(order[i])->siblingIndex(), i);
        QStringList told;
        for (auto &[n, spy] : spies)
            if (spy->count() > 0)
                told << n;
        QCOMPARE(told, indexSignals);
        // A move sends one childNodesChanged however many indexes shift, and none when the order
        // stays the same.
        QCOMPARE(reordered.count(), indexSignals.isEmpty() ? 0 : 1);
    }

    void destroyingAChildRenumbersItsSiblings()
    {
        ui::Node parent("p");
        auto *c0 = new ui::Node("c0", &parent);
        auto *c1 = new ui::Node("c1", &parent);
        auto *c2 = new ui::Node("c2", &parent);
        QSignalSpy moved(c2, &ui::Node::siblingIndexChanged);
        QSignalSpy stayed(c0, &ui::Node::siblingIndexChanged);
        // c2 closes the gap, going from index 2 to 1 with one signal; c0, before the gap, hears
        // nothing.
        delete c1;
        QCOMPARE(childNames(&parent), (QStringList{"c0", "c2"}));
        QCOMPARE(c2->siblingIndex(), 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(stayed.count(), 0);
    }

    void reparenting()
    {
        QStringList log;
        Probe shownParent("shown", nullptr, &log);
        Probe hiddenParent("hidden", nullptr, &log, false);
        auto *first = new Probe("first", &shownParent, &log);
        auto *node = new Probe("n", &hiddenParent, &log);
        auto *grandchild = new Probe("g", node, &log);
        QVERIFY(!node->activeInHierarchy());

        // The moved subtree takes on the new parent's state, node first and then its child. The
        // node joins at the end of the siblings, and its QObject parent changes too, so ownership
        // follows the tree.
        node->SetParent(&shownParent);
        QCOMPARE(log, (QStringList{"+n", "+g"}));
        QCOMPARE(node->parentNode(), &shownParent);
        QCOMPARE(node->parent(), &shownParent);
        QCOMPARE(childNames(&shownParent), (QStringList{"first", "n"}));
        QVERIFY(hiddenParent.childNodes().empty());

        log.clear();
        node->SetParent(&hiddenParent);
        QCOMPARE(log, (QStringList{"-n", "-g"}));

        // A node cannot go under its own descendant.
        log.clear();
        // Must come before the call and match the text exactly; the test fails if the warning is
        // not printed.
        QTest::ignoreMessage(QtWarningMsg, "refused to move node \"n\" under its own descendant");
        node->SetParent(grandchild);
        // The refusal comes before anything is touched: both links are intact and no hook has run.
        QCOMPARE(node->parentNode(), &hiddenParent);
        QCOMPARE(grandchild->parentNode(), node);
        QVERIFY(log.isEmpty());
        QCOMPARE(first->siblingIndex(), 0);

        // Detached to a root it is owned by the caller.
        node->SetParent(nullptr);
        QCOMPARE(node->parent(), nullptr);
        // A root has no ancestor to hide it, so the node's own active flag now shows it and its
        // child.
        QCOMPARE(log, (QStringList{"+n", "+g"}));
        // With no parent left to delete it, the test must; the grandchild goes with it.
        delete node;
    }

    void sequencesRunOnlyWhileShown()
    {
        timing::VirtualScheduler sched;
        ui::Node root("root");
        ui::Node *panel = new ui::Node("panel", &root);
        auto ticks = std::make_shared<int>(0);
        // The counter is a parameter and not a capture: a coroutine copies its parameters into its
        // frame, while captures stay behind in the lambda object.
        auto ticker = [](std::shared_ptr<int> count) -> timing::Sequence {
            for (;;) {
                co_await timing::Seconds(1.0);
                ++*count;
            }
        };
        QVERIFY(panel->StartSequence(ticker(ticks), "tick"));
        QVERIFY(panel->IsSequenceRunning("tick"));
        sched.advance(3.5);
        // Ticks fall at 1, 2 and 3 seconds; the half second left over is not enough for a fourth.
        QCOMPARE(*ticks, 3);

        // Hiding an ancestor stops it for good.
        root.SetActive(false);
        QCOMPARE(panel->sequenceCount(), 0);
        QVERIFY(!panel->IsSequenceRunning("tick"));
        sched.advance(10);
        QCOMPARE(*ticks, 3);
        QCOMPARE(sched.pendingCalls(), 0);
        // Showing the node again does not resume the sequence; a caller that wants it back has to
        // start it again.
        root.SetActive(true);
        sched.advance(10);
        QCOMPARE(*ticks, 3);

        // A hidden node starts nothing: the body never runs.
        root.SetActive(false);
        auto ran = std::make_shared<bool>(false);
        auto marker = [](std::shared_ptr<bool> flag) -> timing::Sequence {
            *flag = true;
            co_return;
        };
        // Calling marker only creates the sequence; its body waits to be started. The refused
        // start returns false and leaves the flag unset.
        QVERIFY(!panel->StartSequence(marker(ran)));
        QVERIFY(!*ran);
    }

    void restartingANamedSequenceStopsTheOldOne()
    {
        timing::VirtualScheduler sched;
        ui::Node node("n");
        QStringList done;
        auto later = [](QStringList *out, QString tag) -> timing::Sequence {
            co_await timing::Seconds(1.0);
            out->append(tag);
        };
        node.StartSequence(later(&done, "first"), "job");
        sched.advance(0.5);
        // The old job would have finished at 1.0, but it is replaced at 0.5. The new one finishes
        // at 1.5, within the 2.5 seconds that pass in total.
        node.StartSequence(later(&done, "second"), "job");
        sched.advance(2);
        QCOMPARE(done, QStringList{"second"});
        // A finished sequence is dropped from the node's count.
        QCOMPARE(node.sequenceCount(), 0);
    }

    void sequenceHidingItsOwnNodeEndsAtItsNextWait()
    {
        timing::VirtualScheduler sched;
        ui::Node node("n");
        QStringList steps;
        auto selfHiding = [](ui::Node *self, QStringList *out) -> timing::Sequence {
            co_await timing::Seconds(1.0);
            // Hiding stops the node's sequences, this one included, but a running coroutine cannot
            // be cut off mid-step. Code between here and the next wait still runs, even though the
            // node is hidden.
            self->SetActive(false);
            out->append("after hide"); // runs on to the next wait
            co_await timing::Seconds(1.0);
            out->append("never");
        };
        node.StartSequence(selfHiding(&node, &steps));
        // Long enough for both one-second waits, so "never" would appear if the second wait were
        // allowed to resume.
        sched.advance(5);
        QCOMPARE(steps, QStringList{"after hide"});
        QCOMPARE(sched.pendingCalls(), 0);
    }

    void motionsOutliveHidingButNotTheNode()
    {
        timing::VirtualScheduler sched;
        auto *node = new ui::Node("n");
        auto frames = std::make_shared<int>(0);
        auto counter = [](std::shared_ptr<int> count) -> timing::Sequence {
            for (;;) {
                co_await timing::NextFrame();
                ++*count;
            }
        };
        node->SetActive(false);
        // Unlike StartSequence, RunMotion accepts a hidden node, and the motion keeps advancing
        // one count per frame.
        QVERIFY(node->RunMotion(counter(frames)));
        sched.advanceFrames(3);
        QCOMPARE(*frames, 3);
        QCOMPARE(node->motionCount(), 1);
        // Destroying the node is what ends the motion. The shared counter survives it, so the test
        // can still read that no frame was added.
        delete node;
        sched.advanceFrames(3);
        QCOMPARE(*frames, 3);
        // With no motion waiting for a frame, the scheduler stops its frame ticks as well.
        QVERIFY(!sched.framesRunning());
    }
};

QTEST_GUILESS_MAIN(TestNode)
#include "tst_node.moc"
