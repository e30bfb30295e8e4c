// Tests of OutputPort: evaluates once and recomputes only what is stale; equal settings never make a port stale.
#include "SceneTestSupport.h"
#include "foundation/LastErrorText.h"
#include "scene/Group.h"
#include "scene/OutputPort.h"
#include "scene/PortInput.h"
#include "scene/Settings.h"
#include "scene/SwitchPort.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Exercises ports that cache a value and recompute it when their settings or upstream ports have
// changed. SumPort adds the number in its settings to its inputs' values and logs each successful
// compute, so the log tells which ports really ran. Evaluation pulls values from upstream through
// PortInput links, made by member and port name, and serial numbers record which port changed
// last. The tests link ports into chains, alter settings, names or port lifetimes, and then ask
// for freshness before evaluating again, because evaluating would remove the staleness they look
// for.
struct NumberSettings : Settings {
    explicit NumberSettings(double v) : value(v) {}
    bool differsFrom(const Settings& other) const override {
        // The cast is unchecked, so a port must be given settings of one type throughout; here
        // that is NumberSettings.
        return value != static_cast<const NumberSettings&>(other).value;
    }
    // A copy lets a port outlive the settings it was given: the fixture passes a local variable
    // that is gone by the time a test evaluates.
    Settings* clone() const override { return new NumberSettings(value); }
    double value;
};

// A port whose value is its settings' number plus the values of its inputs; it logs every compute.
class SumPort : public OutputPort {
public:
    SumPort(const char* name, SceneMember* owner, std::vector<std::string>* log, int inputs = 0)
        : OutputPort(name, owner), log_(log) {
        // Inputs are held by pointer, so each one keeps its address when the vector grows.
        for (int i = 0; i < inputs; ++i) inputs_.push_back(std::make_unique<PortInput>("GeometryInput", this));
    }
    // Settings may be null and then count as 0. A null from any input fails the compute, and
    // value_ and the log are written after every check has passed, so a failed run leaves both as
    // they were.
    bool compute(Settings* settings) override {
        double sum = settings ? static_cast<NumberSettings*>(settings)->value : 0.0;
        for (auto& input : inputs_) {
            auto* upstream = static_cast<double*>(input->evaluateUpstream());
            if (upstream == nullptr) return false;
            sum += *upstream;
        }
        if (failNext) {
            // The flag clears itself, so just one compute fails and a retry can succeed.
            failNext = false;
            return false;
        }
        value_ = sum;
        if (log_) log_->push_back(name());
        return true;
    }
    void* value() override { return &value_; }
    // Counts the calls, so that a test can tell whether relinking dropped the value.
    void clearValue() override { ++clears; }
    PortInput& input(int i = 0) { return *inputs_[i]; }

    bool failNext = false;
    int clears = 0;

private:
    std::vector<std::unique_ptr<PortInput>> inputs_;
    std::vector<std::string>* log_;
    double value_ = 0.0;
};

double valueOf(void* value) {
    // A null value maps to -999, a number none of the tests expects, so a failed evaluation shows
    // up as a mismatch instead of a crash.
    return value ? *static_cast<double*>(value) : -999.0;
}

class PortChain : public ::testing::Test {
protected:
    void SetUp() override {
        ma = new Group(&scene, "A");
        mb = new Group(&scene, "B");
        mc = new Group(&scene, "C");
        a = std::make_unique<SumPort>("Out", ma, &log);
        b = std::make_unique<SumPort>("Out", mb, &log, 1);
        c = std::make_unique<SumPort>("Out", mc, &log, 1);
        NameRef refA(&scene.nameTable(), "A", nullptr), refB(&scene.nameTable(), "B", nullptr);
        // Makes the chain A to B to C: b reads a, and c reads b. Links need both the member's name
        // and the port's name, and all three ports are called Out.
        b->input().link(refA, "Out");
        c->input().link(refB, "Out");
        NumberSettings one(1.0);
        // Just a has settings, so the 1 passes through b and c unchanged, each adding 0.
        a->setSettings(&one);
    }
    void TearDown() override {
        // Consumers go before their sources, and all ports before the scene that holds their
        // owners.
        c.reset();
        b.reset();
        a.reset();
    }

    SceneX scene;
    Group *ma, *mb, *mc;
    std::vector<std::string> log;
    std::unique_ptr<SumPort> a, b, c;
};

TEST_F(PortChain, EvaluatesOnceAndRecomputesOnlyWhatIsStale) {
    EXPECT_EQ(valueOf(c->evaluate()), 1.0);
    // The three entries are a, b and c in that order, since a port logs after its inputs have been
    // evaluated. They look alike because the ports share a name.
    EXPECT_EQ(log, (std::vector<std::string>{"Out", "Out", "Out"}));
    log.clear();
    EXPECT_EQ(valueOf(c->evaluate()), 1.0);
    EXPECT_TRUE(log.empty());

    NumberSettings two(2.0);
    a->setSettings(&two);
    EXPECT_EQ(valueOf(c->evaluate()), 2.0);
    EXPECT_EQ(log.size(), 3u);
    // Inputs finish first, so serials rise downstream. A consumer whose upstream has a larger
    // serial than its own is therefore stale.
    EXPECT_GT(c->serial(), b->serial());
    EXPECT_GT(b->serial(), a->serial());
}

TEST_F(PortChain, EqualSettingsNeverMakeAPortStale) {
    c->evaluate();
    uint32_t serial = a->serial();
    NumberSettings one(1.0);
    // A separate object with the same number: the port compares contents, not addresses, and keeps
    // its value.
    a->setSettings(&one);
    EXPECT_FALSE(a->isDirty());
    EXPECT_EQ(a->serial(), serial);
    NumberSettings three(3.0);
    a->setSettings(&three);
    EXPECT_TRUE(a->isDirty());
    // Taken before the evaluation, so the check below proves that a recomputed port gets a serial
    // newer than any handed out so far.
    uint32_t before = OutputPort::currentSerial();
    a->evaluate();
    EXPECT_GT(a->serial(), before);
}

TEST_F(PortChain, AnUpstreamEvaluatedAloneMakesTheConsumerStale) {
    c->evaluate();
    NumberSettings five(5.0);
    a->setSettings(&five);
    // Evaluating b directly brings a and b up to date but not c, whose own settings are unchanged;
    // it is the larger serial of b that gives c away.
    EXPECT_EQ(valueOf(b->evaluate()), 5.0);
    log.clear();
    EXPECT_FALSE(c->isUpToDate());
    EXPECT_EQ(valueOf(c->evaluate()), 5.0);
    // A single entry, from c: the other two are already fresh.
    EXPECT_EQ(log, (std::vector<std::string>{"Out"}));
}

TEST_F(PortChain, RequiredSettingsLeftDifferentByAnotherConsumerMakeTheInputStale) {
    NumberSettings one(1.0);
    // The input now insists on the number 1 from a, whatever else a is asked for in between.
    b->input().setRequiredSettings(&one);
    c->evaluate();
    EXPECT_TRUE(c->isUpToDate());
    NumberSettings other(7.0);
    a->setSettings(&other); // another consumer's request, no evaluation: no serial changed
    // The serials alone would call b fresh, so the test of an input must also compare the
    // upstream's settings with the required ones.
    EXPECT_FALSE(b->isUpToDate());
    EXPECT_EQ(valueOf(c->evaluate()), 1.0); // b hands its own requirement back
}

TEST_F(PortChain, StampGivesNewSerialsWithoutComputing) {
    c->evaluate();
    log.clear();
    b->stamp();
    // The stamp travels upstream as well, and a receives its serial after b. That order is what
    // leaves b older than its own source.
    EXPECT_GT(a->serial(), b->serial());
    EXPECT_FALSE(c->isUpToDate());
    EXPECT_FALSE(b->isUpToDate()); // its upstream now holds a larger serial
    EXPECT_TRUE(log.empty());
}

TEST_F(PortChain, AFailedComputeReturnsNullAndStaysDirty) {
    c->failNext = true;
    EXPECT_EQ(c->evaluate(), nullptr);
    EXPECT_TRUE(c->isDirty());
    // The failed port stayed dirty, so this call computes again instead of returning an old value.
    EXPECT_EQ(valueOf(c->evaluate()), 1.0);
}

TEST_F(PortChain, LinkingIsANoOpWhenUnchangedAndReportsMissingPorts) {
    c->evaluate();
    // Keeps the count so far, as the first link in the fixture may already have cleared the value.
    int clears = b->clears;
    NameRef refA(&scene.nameTable(), "A", nullptr);
    // Same member and same port as before, so the value is kept and nothing becomes stale.
    b->input().link(refA, "Out");
    EXPECT_FALSE(b->isDirty());
    EXPECT_EQ(b->clears, clears);

    clearLastErrorText();
    testing::internal::CaptureStdout();
    // The member exists but the port does not: the failure is reported through the error text,
    // with nothing printed and b left clean.
    b->input().link(refA, "NoSuchPort");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(lastErrorText(), "bad link");
    EXPECT_FALSE(b->isDirty());

    // An empty reference takes the link away. That is a real change, so b becomes dirty and its
    // value is cleared exactly once.
    NameRef empty;
    b->input().link(empty, "Out");
    EXPECT_TRUE(b->isDirty());
    EXPECT_EQ(b->clears, clears + 1);
}

TEST_F(PortChain, AnInputWhoseUpstreamMemberWasDestroyedIsUnlinked) {
    c->evaluate();
    // The port goes before the group that owns it; the input in b is left to notice that both are
    // gone.
    a.reset();
    delete ma;
    EXPECT_EQ(b->input().upstream(), nullptr);
    EXPECT_TRUE(b->hasUnlinkedInput());
    EXPECT_FALSE(c->isUpToDate());
    EXPECT_EQ(c->evaluate(), nullptr);

    // A new member of the same name is linked again by the owner's next relink.
    auto* again = new Group(&scene, "A");
    SumPort replacement("Out", again, &log);
    NameRef refA(&scene.nameTable(), "A", nullptr);
    b->input().link(refA, "Out");
    // The replacement has no settings and yields 0, which shows that b now reads the new port and
    // not the old value 1.
    EXPECT_EQ(valueOf(c->evaluate()), 0.0);
}

TEST_F(PortChain, ALinkCycleFailsInsteadOfLooping) {
    NameRef refC(&scene.nameTable(), "C", nullptr);
    SumPort loop("Loop", ma, &log, 1);
    loop.input().link(refC, "Out");
    NameRef refLoop(&scene.nameTable(), "A", nullptr);
    b->input().link(refLoop, "Loop"); // B <- A.Loop <- C <- B
    // Following the links from c leads back to c, so the evaluation has to detect that it is
    // already under way and give null.
    EXPECT_EQ(c->evaluate(), nullptr);
    EXPECT_FALSE(c->isUpToDate());
    // Stamping walks the same links; there is nothing to compare afterwards, since returning at
    // all is the check.
    c->stamp();
}

TEST(OutputPort, APortWithoutInputsOrSettingsIsFreshAndSerialsAreUnsigned) {
    SceneX scene;
    auto* g = new Group(&scene, "G");
    SumPort port("P", g, nullptr);
    // Nothing is linked and no settings were given, so there is nothing to be stale against. The
    // port is fresh without having computed, and its serial stays 0 through the evaluation.
    EXPECT_TRUE(port.isUpToDate());
    EXPECT_FALSE(port.hasUnlinkedInput());
    EXPECT_EQ(valueOf(port.evaluate()), 0.0);
    EXPECT_EQ(port.serial(), 0u);

    SumPort consumer("Q", g, nullptr, 1);
    // One unlinked input is enough to keep a port from being fresh.
    EXPECT_TRUE(consumer.hasUnlinkedInput());
    EXPECT_FALSE(consumer.isUpToDate());
}

TEST(OutputPort, APortWithManyInputsTestsEveryOneOfThem) {
    SceneX scene;
    auto* g = new Group(&scene, "G");
    std::vector<std::unique_ptr<SumPort>> sources;
    // Declared after the sources, so it is destroyed before them.
    SumPort sum("Sum", g, nullptr, 7);
    NameRef refG(&scene.nameTable(), "G", nullptr);
    for (int i = 0; i < 7; ++i) {
        const std::string name = "In" + std::to_string(i);
        sources.push_back(std::make_unique<SumPort>(name.c_str(), g, nullptr));
        NumberSettings value(i + 1.0);
        sources.back()->setSettings(&value);
        // Checked before each link is made: with six of the seven inputs linked the answer is
        // still true.
        EXPECT_EQ(sum.hasUnlinkedInput(), true);
        sum.input(i).link(refG, name.c_str());
    }
    EXPECT_EQ(sum.inputCount(), 7);
    EXPECT_FALSE(sum.hasUnlinkedInput());
    // The sources hold 1 to 7, which add up to 28. Replacing the 7 by 100 gives the 121 expected
    // further down.
    EXPECT_EQ(valueOf(sum.evaluate()), 28.0);
    EXPECT_TRUE(sum.isUpToDate());
    // The last input is as much a part of the freshness test as the first.
    NumberSettings other(100.0);
    sources.back()->setSettings(&other);
    EXPECT_FALSE(sum.isUpToDate());
    EXPECT_EQ(valueOf(sum.evaluate()), 121.0);
    sources.back().reset();
    EXPECT_TRUE(sum.hasUnlinkedInput());
}

TEST(SwitchPort, StandsForItsTarget) {
    SceneX scene;
    auto* g = new Group(&scene, "G");
    SwitchPort port("Profile", g);
    // Without a target there is no value to return. The port nevertheless counts as up to date,
    // and reports the absent target as an unlinked input.
    EXPECT_EQ(port.evaluate(), nullptr);
    EXPECT_TRUE(port.isUpToDate());
    EXPECT_TRUE(port.hasUnlinkedInput());

    SumPort target("Target", g, nullptr);
    NumberSettings four(4.0);
    // Given before there is a target: the port holds the settings and passes them on when it is
    // switched.
    port.setSettings(&four);
    uint32_t before = port.serial();
    port.switchTo(&target);
    EXPECT_GT(port.serial(), before);
    EXPECT_FALSE(port.isUpToDate()); // the target received the held settings
    EXPECT_EQ(valueOf(port.get()), 4.0);
    EXPECT_TRUE(port.isUpToDate());
    NumberSettings six(6.0);
    // Hands new settings to the target and evaluates in one call, so the result is already the new
    // number.
    EXPECT_EQ(valueOf(port.getWith(&six)), 6.0);
}

// An upstream member A with the ports First, Out and Last, and a consumer port on B linked to A's Out and found
// fresh: what a freshness test learnt by following A's name must never outlive a change of names or ports.
struct LinkedConsumer {
    SceneX scene;
    // Plain pointers, because the groups belong to the scene; a test may delete one early, once
    // its ports are gone.
    Group* ma = new Group(&scene, "A");
    Group* mb = new Group(&scene, "B");
    std::vector<std::string> log;
    std::unique_ptr<SumPort> first = std::make_unique<SumPort>("First", ma, &log);
    std::unique_ptr<SumPort> out = std::make_unique<SumPort>("Out", ma, &log);
    std::unique_ptr<SumPort> last = std::make_unique<SumPort>("Last", ma, &log);
    std::unique_ptr<SumPort> consumer = std::make_unique<SumPort>("Consumer", mb, &log, 1);
    // Room for the port that a test adds to A, so that it lives as long as the others.
    std::unique_ptr<SumPort> extra;

    LinkedConsumer() {
        NumberSettings two(2.0);
        out->setSettings(&two);
        relink();
        consumer->evaluate();
        // Emptied after the first evaluation, so any later entry means that something was computed
        // again.
        log.clear();
    }
    ~LinkedConsumer() {
        // The consumer goes first, while the ports it may be linked to still exist. The remaining
        // ports follow as members, ahead of the scene.
        consumer.reset();
        extra.reset();
    }
    void relink() {
        // The reference is looked up by name each time, so it finds whichever member is called A
        // now. The null target leaves an existing binding as it is.
        NameRef refA(&scene.nameTable(), "A", nullptr);
        consumer->input().link(refA, "Out");
    }
};

TEST(PortLookup, ChangesOfNamesAndPortTablesAreSeenByTheNextFreshnessTest) {
    NumberSettings nine(9.0), seven(7.0);
    struct Case {
        const char* change;
        std::function<void(LinkedConsumer&)> apply;
        bool keepsUpstream; // the input still reaches the port it was linked to
        bool staysFresh;
    };
    // Each change runs on a new LinkedConsumer. A link follows the member and port it was made to,
    // so renaming A or reordering its ports keeps it, while a new owner of either name breaks it.
    // Marking, stamping or changing settings keeps the link but makes the consumer stale.
    const Case cases[] = {
        {"an unrelated port joins A",
         [](LinkedConsumer& t) { t.extra = std::make_unique<SumPort>("Other", t.ma, nullptr); }, true, true},
        {"A is renamed", [](LinkedConsumer& t) { t.ma->rename("A2"); }, true, true},
        {"a port before Out leaves the table", [](LinkedConsumer& t) { t.first.reset(); }, true, true},
        {"a port before Out moves behind it",
         [](LinkedConsumer& t) {
             t.first.reset();
             // Destroying and remaking First puts it at the end of the table, so Out moves to
             // another position while keeping its name.
             t.first = std::make_unique<SumPort>("First", t.ma, nullptr);
         },
         true, true},
        {"Out is replaced under its name",
         [](LinkedConsumer& t) { t.extra = std::make_unique<SumPort>("Out", t.ma, nullptr); }, false, false},
        {"Out is destroyed", [](LinkedConsumer& t) { t.out.reset(); }, false, false},
        {"A is destroyed",
         [](LinkedConsumer& t) {
             t.first.reset(), t.out.reset(), t.last.reset();
             delete t.ma;
         },
         false, false},
        {"A's name is bound to another member", [](LinkedConsumer& t) { new Group(&t.scene, "A"); }, false, false},
        {"Out is marked dirty", [](LinkedConsumer& t) { t.out->markDirty(); }, true, false},
        {"Out takes other settings", [&](LinkedConsumer& t) { t.out->setSettings(&nine); }, true, false},
        {"the input requires other settings",
         [&](LinkedConsumer& t) { t.consumer->input().setRequiredSettings(&seven); }, true, false},
        {"Out is stamped", [](LinkedConsumer& t) { t.out->stamp(); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        LinkedConsumer t;
        // Remembered before the change as the expected upstream. In the cases where the port is
        // destroyed, null is expected and this pointer is not used.
        OutputPort* linked = t.out.get();
        // Asking here first matters: whatever the freshness test remembers about the link is in
        // place before the change.
        ASSERT_TRUE(t.consumer->isUpToDate());
        ASSERT_EQ(t.consumer->input().upstream(), linked);
        c.apply(t);
        EXPECT_EQ(t.consumer->input().upstream(), c.keepsUpstream ? linked : nullptr);
        EXPECT_EQ(t.consumer->hasUnlinkedInput(), !c.keepsUpstream);
        EXPECT_EQ(t.consumer->isUpToDate(), c.staysFresh);
        if (c.staysFresh) {
            EXPECT_EQ(valueOf(t.consumer->evaluate()), 2.0);
            EXPECT_TRUE(t.log.empty()); // nothing recomputed
        }
    }
}

TEST(PortLookup, ARelinkAfterTheChangeFindsThePortNowUnderTheName) {
    LinkedConsumer t;
    t.extra = std::make_unique<SumPort>("Out", t.ma, nullptr);
    NumberSettings five(5.0);
    t.extra->setSettings(&five);
    // The old Out still exists, but the name now leads to another port, so the consumer fails
    // rather than read either one.
    EXPECT_EQ(t.consumer->evaluate(), nullptr);
    t.relink();
    EXPECT_EQ(t.consumer->input().upstream(), t.extra.get());
    EXPECT_EQ(valueOf(t.consumer->evaluate()), 5.0);

    // A member made later under a name an input was linked to before its member went is reached on relinking.
    t.consumer.reset();
    t.extra.reset(), t.first.reset(), t.out.reset(), t.last.reset();
    delete t.ma;
    t.consumer = std::make_unique<SumPort>("Consumer", t.mb, nullptr, 1);
    // No member is called A at this point, so the link finds nothing, yet the name is already
    // known to the table.
    t.relink();
    EXPECT_EQ(t.consumer->input().upstream(), nullptr);
    auto* again = new Group(&t.scene, "A");
    SumPort replacement("Out", again, nullptr);
    EXPECT_EQ(t.consumer->input().upstream(), nullptr); // not linked until the owner relinks
    t.relink();
    EXPECT_EQ(t.consumer->input().upstream(), &replacement);
    // The replacement is a later local than t and is destroyed before it, so the consumer linked
    // to it has to go now.
    t.consumer.reset();
}

TEST(PortLookup, TheBindingGenerationMovesWhenANameLeadsElsewhere) {
    NameTable table(11);
    int x = 0, y = 0;
    NameRef ref(&table, "N", &x);
    // The counter is shared by all name tables, so the test compares it with an earlier reading
    // and not with a fixed number.
    uint64_t before = NameTable::bindingGeneration();
    NameRef same(&table, "N", &x);  // the same binding again
    // No earlier lookup can have followed a name that was not there, so adding one leaves the
    // counter alone.
    NameRef fresh(&table, "M", &y); // a new name
    EXPECT_EQ(NameTable::bindingGeneration(), before);
    // N now leads to y instead of x, so anything remembered from following N is out of date and
    // the counter has to move.
    NameRef rebound(&table, "N", &y);
    EXPECT_NE(NameTable::bindingGeneration(), before);
    before = NameTable::bindingGeneration();
    // Clearing a name also changes where it leads, and the reference made at the start sees the
    // null through its shared entry.
    table.clearValue(ref.entry());
    EXPECT_NE(NameTable::bindingGeneration(), before);
    EXPECT_EQ(ref.target(), nullptr);
}

} // namespace
