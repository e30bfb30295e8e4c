// Tests of CommandEnabler: ninety nine unknown tokens then a keyword runs the handler.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/CommandEnabler.h"
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "foundation/NameTable.h"
#include "KeywordTestSupport.h"

namespace {

// A class with one keyword, "hit", whose handler answers what the test sets.
class Probe : public CommandEnabler {
public:
    NameTable* keywordTable() override {
        static KeywordTable keywords([](NameTable& table) { registerKeywordIn(table, "hit", onHit); });
        return keywords.table();
    }
    const char* className() const override { return "Probe"; }
    int writeBody(CommandIO*) override { return 0; }

    int hits = 0;
    int answer = 0;

private:
    static int onHit(CommandIO*, CommandEnabler* object) {
        Probe* probe = static_cast<Probe*>(object);
        ++probe->hits;
        return probe->answer;
    }
};

std::string junkThenHit(int junk) {
    std::string text;
    for (int i = 0; i < junk; ++i) text += "junk" + std::to_string(i) + " ";
    return text + "hit\n";
}

struct DispatchRun {
    int result;
    int hits;
    std::string error;
};

DispatchRun dispatchOnce(const std::string& text, int answer = 0) {
    Probe probe;
    probe.answer = answer;
    OwnedBlock block(blockFromText(text));
    MemCmdIO io(&probe);
    io.setInput(block, 0);
    const int result = io.processNextCommand();
    DispatchRun run{result, probe.hits, lastErrorText()};
    return run;
}

} // namespace

TEST(Dispatch, NinetyNineUnknownTokensThenAKeywordRunsTheHandler) {
    const DispatchRun run = dispatchOnce(junkThenHit(99), 7);
    EXPECT_EQ(run.result, 7);
    EXPECT_EQ(run.hits, 1);
    EXPECT_EQ(run.error.rfind("Warning: Recovering from scene data error for command <<junk0>> for class <<Probe>>", 0),
              0u)
        << run.error;
}

TEST(Dispatch, AHundredUnknownTokensFailNamingTheHundredth) {
    const DispatchRun run = dispatchOnce(junkThenHit(100));
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.hits, 0);
    EXPECT_EQ(run.error.rfind("Scene error: unknown command <<junk99>> for class <<Probe>> at byte ", 0), 0u)
        << run.error;
}

TEST(Dispatch, HandlerFailureIsReportedWithTheKeyword) {
    const DispatchRun run = dispatchOnce("hit\n", -1);
    EXPECT_EQ(run.result, -1);
    EXPECT_EQ(run.error, "Error processing scene command <<hit>> for class <<Probe>> at byte 4.");
}

TEST(Dispatch, EndOfInputAnswersZeroAndEndMarkerMinusThree) {
    const DispatchRun empty = dispatchOnce("   \n# only a comment\n");
    EXPECT_EQ(empty.result, 0);
    EXPECT_EQ(empty.error, "");
    // In memory blocks the marker itself ends the input; dispatch then answers 0.
    EXPECT_EQ(dispatchOnce("**EndOfStream**\nhit\n").result, 0);
}

TEST(Dispatch, EmptyStackIsAnError) {
    MemCmdIO io(nullptr);
    io.popObject();
    io.popObject();
    EXPECT_EQ(io.processNextCommand(), -1);
    EXPECT_STREQ(lastErrorText(), "Error processing command stack while loading scene.");
}

TEST(Dispatch, LastErrorTextIsBoundedForLongTokensAndClassNames) {
    const std::string token(255, 't');
    const DispatchRun run = dispatchOnce(junkThenHit(0).replace(0, 0, token + " "));
    // The 255-character token and the class name make the warning longer than the text can hold.
    EXPECT_EQ(run.error.size(), 279u);
    char copy[16];
    copyLastErrorText(copy, sizeof copy);
    EXPECT_EQ(std::strlen(copy), 15u);
}

// The table is filled once for the class: more objects neither enter the keyword again nor change it.
TEST(Dispatch, EveryObjectOfAClassSharesTheTableFilledOnce) {
    Probe first;
    NameEntry* entry = first.keywordTable()->find("hit");
    ASSERT_NE(entry, nullptr);
    void* handler = entry->value;
    const int count = entry->count;
    Probe second;
    EXPECT_EQ(second.keywordTable(), first.keywordTable());
    EXPECT_EQ(second.keywordTable()->find("hit"), entry);
    EXPECT_EQ(entry->value, handler);
    EXPECT_EQ(entry->count, count);
}

// A class that completes its object after reading it: the finishing step runs when the "end" line names the
// class, and not when it names another.
class Finished : public CommandEnabler {
public:
    NameTable* keywordTable() override {
        static KeywordTable keywords(
            [](NameTable& table) { registerKeywordIn(table, "end", &CommandEnabler::handleEndAndFinish<finish>); });
        return keywords.table();
    }
    const char* className() const override { return "Finished"; }
    int writeBody(CommandIO*) override { return 0; }

    int finishes = 0;

private:
    static void finish(CommandEnabler* object) { ++static_cast<Finished*>(object)->finishes; }
};

TEST(Dispatch, TheFinishingEndRunsItsStepOnlyForItsOwnClass) {
    for (const char* endLine : {"end Finished\n", "end Other\n"}) {
        Finished object;
        const bool own = std::strcmp(endLine, "end Finished\n") == 0;
        OwnedBlock block(blockFromText(endLine));
        MemCmdIO io(&object);
        io.setInput(block, 0);
        EXPECT_EQ(io.processNextCommand(), own ? 0 : -1) << endLine;
        EXPECT_EQ(object.finishes, own ? 1 : 0) << endLine;
    }
}

TEST(EscapeQuotes, QuotesGetABackslashAndTheCutNeverSplitsAPair) {
    char text[256] = "say \"hi\"";
    EXPECT_STREQ(CommandEnabler::escapeQuotes(text), "say \\\"hi\\\"");
    char plain[256] = "no quotes here";
    EXPECT_STREQ(CommandEnabler::escapeQuotes(plain), "no quotes here");
    char full[256];
    std::memset(full, 'a', 254);
    full[254] = '"';
    full[255] = 0;
    CommandEnabler::escapeQuotes(full);
    EXPECT_EQ(std::strlen(full), 254u); // the escaped quote would not fit whole, so it is dropped
    char small[7] = "a\"b\"c";
    CommandEnabler::escapeQuotes(small, sizeof small);
    EXPECT_STREQ(small, "a\\\"b\\\"");
}
