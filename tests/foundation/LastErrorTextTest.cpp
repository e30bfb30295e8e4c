// Tests of LastErrorText: each thread keeps its own message; long messages are cut to the texts size.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "foundation/LastErrorText.h"

// A loader on one thread reads the message of its own failure, whatever another thread reports meanwhile.
TEST(LastErrorText, EachThreadKeepsItsOwnMessage) {
    setLastErrorText("main %d", 1);
    std::string seenByWorker;
    std::thread worker([&seenByWorker] {
        const bool startsEmpty = lastErrorTextIsEmpty();
        setLastErrorText("worker %d", 2);
        seenByWorker = std::string(startsEmpty ? "empty, then " : "inherited, then ") + lastErrorText();
    });
    worker.join();
    EXPECT_EQ(seenByWorker, "empty, then worker 2");
    EXPECT_STREQ(lastErrorText(), "main 1");
    clearLastErrorText();
}

TEST(LastErrorText, LongMessagesAreCutToTheTextsSize) {
    const std::string longText(500, 'x');
    setLastErrorText("%s", longText.c_str());
    EXPECT_EQ(std::string(lastErrorText()), longText.substr(0, lastErrorTextSize - 1));
    char small[8];
    EXPECT_STREQ(copyLastErrorText(small, sizeof small), "xxxxxxx");
    clearLastErrorText();
    EXPECT_TRUE(lastErrorTextIsEmpty());
}
