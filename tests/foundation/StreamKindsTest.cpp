// Tests of StreamKinds: a token longer than the buffer fails its read in every kind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/AFileIO.h"
#include "foundation/CommandEnabler.h"
#include "foundation/LastErrorText.h"
#include "foundation/MemCmdIO.h"
#include "foundation/StringsIO.h"
#include "foundation/TerminalIO.h"
#include "KeywordTestSupport.h"
#include "SampleNode.h"

// Every stream kind reads the same text to the same result: the same tokens, the same failures, the same objects.

namespace {

// One stream of each kind over one text, with what each needs kept alive beside it.
class StreamOverText {
public:
    enum Kind { File, Memory, Compiled, Terminal };
    static constexpr Kind kinds[] = {File, Memory, Compiled, Terminal};

    StreamOverText(Kind kind, const std::string& text, CommandEnabler* root) : kind_(kind) {
        switch (kind) {
        case File: {
            writeWholeFile(folder_.file("in.txt"), text);
            auto io = std::make_unique<AFileIO>(root, false);
            EXPECT_EQ(io->openInput(folder_.file("in.txt").c_str()), 0);
            io_ = std::move(io);
            break;
        }
        case Memory: {
            block_ = std::make_unique<OwnedBlock>(blockFromText(text));
            auto io = std::make_unique<MemCmdIO>(root);
            io->setInput(*block_, 0);
            io_ = std::move(io);
            break;
        }
        case Compiled: {
            for (size_t start = 0; start < text.size();) {
                size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size();
                if (end > start) lines_.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            for (const std::string& line : lines_) pointers_.push_back(line.c_str());
            pointers_.push_back("");
            auto io = std::make_unique<StringsIO>(root);
            io->setInput(pointers_.data());
            io_ = std::move(io);
            break;
        }
        case Terminal: {
            writeWholeFile(folder_.file("in.txt"), text);
            auto io = std::make_unique<TerminalIO>(root);
            EXPECT_EQ(io->openInput(folder_.file("in.txt").c_str()), 0);
            io_ = std::move(io);
            break;
        }
        }
    }

    CommandIO& io() { return *io_; }
    const char* name() const {
        static const char* const names[] = {"file", "memory block", "compiled-in text", "terminal"};
        return names[kind_];
    }

private:
    Kind kind_;
    TemporaryFolder folder_;
    std::unique_ptr<OwnedBlock> block_;
    std::vector<std::string> lines_;
    std::vector<const char*> pointers_;
    std::unique_ptr<CommandIO> io_;
};

// Every read of the text as "code:token" (the token of a failed read too), up to the end of the input.
std::vector<std::string> readsOf(CommandIO& io) {
    std::vector<std::string> reads;
    char token[256];
    for (int r = 0; r != -3 && reads.size() < 100000;) {
        r = io.readToken(token, sizeof token);
        reads.push_back(std::to_string(r) + ":" + token);
    }
    return reads;
}

void expectSameReadsInEveryKind(const std::string& text, const std::vector<std::string>& expected) {
    for (StreamOverText::Kind kind : StreamOverText::kinds) {
        StreamOverText stream(kind, text, nullptr);
        EXPECT_EQ(readsOf(stream.io()), expected) << stream.name();
    }
}

} // namespace

TEST(StreamKinds, ATokenLongerThanTheBufferFailsItsReadInEveryKind) {
    const std::string digits300(300, '7');
    const std::string longMantissa = "1." + std::string(300, '0') + "5e2";
    expectSameReadsInEveryKind(digits300 + " next\n\"" + std::string(256, 'q') + "\" after\n" + std::string(255, 'w'),
                               {"-1:", "0:next", "-1:", "0:after", "0:" + std::string(255, 'w'), "-3:"});
    for (StreamOverText::Kind kind : StreamOverText::kinds) {
        StreamOverText stream(kind, digits300 + " " + longMantissa + " 2.5\n", nullptr);
        double value = -1;
        EXPECT_EQ(stream.io().readDouble(&value), -1) << stream.name() << ": a 300-digit number is no value";
        EXPECT_EQ(stream.io().readDouble(&value), -1) << stream.name() << ": nor is a cut mantissa";
        EXPECT_EQ(stream.io().readDouble(&value), 0) << stream.name();
        EXPECT_EQ(value, 2.5);
    }
}

TEST(StreamKinds, ATokenTooLongForAKeywordGivesItsOwnMessage) {
    for (StreamOverText::Kind kind : StreamOverText::kinds) {
        SampleNode root;
        StreamOverText stream(kind, "value 1\n" + std::string(400, 'k') + " value 2\n", &root);
        EXPECT_EQ(stream.io().readObject(&root), -1) << stream.name();
        EXPECT_EQ(std::string(lastErrorText()).rfind("Scene error: token too long for class <<SampleNode>>", 0), 0u)
            << stream.name() << ": " << lastErrorText();
        EXPECT_EQ(root.value, 1);
    }
}

TEST(StreamKinds, LinesLongerThanTheLineBufferAreReadWhole) {
    // 70,000 bytes of short tokens on one line, then a flag behind them: no kind may drop the end of the line.
    std::string line;
    std::vector<std::string> expected;
    for (int i = 0; line.size() < 70000; ++i) {
        const std::string word = "w" + std::to_string(i);
        line += word + " ";
        expected.push_back("0:" + word);
    }
    line += "flag on";
    expected.insert(expected.end(), {"0:flag", "0:on", "0:next", "-3:"});
    expectSameReadsInEveryKind(line + "\nnext\n", expected);
}

TEST(StreamKinds, DeepNestingOnOneLongLineReadsWholeOrFailsWhereItFails) {
    constexpr int depth = 5000; // "begin SampleNode " 5,000 times is 85,000 bytes on one line
    std::string opening, closing;
    for (int i = 0; i < depth; ++i) {
        opening += "begin SampleNode ";
        closing += "end SampleNode ";
    }
    for (StreamOverText::Kind kind : StreamOverText::kinds) {
        SampleNode root;
        StreamOverText stream(kind, opening + "value 7 " + closing + "flag on\n", &root);
        ASSERT_EQ(stream.io().readObject(&root), 0) << stream.name() << ": " << lastErrorText();
        const SampleNode* node = &root;
        int levels = 0;
        while (node->children.count() == 1) {
            node = node->children[0];
            ++levels;
        }
        EXPECT_EQ(levels, depth) << stream.name();
        EXPECT_EQ(node->value, 7) << stream.name();
        EXPECT_EQ(root.flag, 1) << stream.name() << ": the keyword behind the nesting is read";
    }
    for (StreamOverText::Kind kind : StreamOverText::kinds) {
        // The innermost block closes with the wrong class: the message names that command, not a cut input.
        SampleNode root;
        StreamOverText stream(kind, opening + "end Other " + closing + "\n", &root);
        EXPECT_EQ(stream.io().readObject(&root), -1) << stream.name();
        EXPECT_EQ(
            std::string(lastErrorText()).rfind("Error processing scene command <<end>> for class <<SampleNode>>", 0),
            0u)
            << stream.name() << ": " << lastErrorText();
    }
}

TEST(StreamKinds, EveryTextWrittenBetweenQuotesReadsBack) {
    const std::vector<std::string> texts = {
        "plain", "ends in \\", "ends in two \\\\", "C:\\folder\\",         "say \"hi\"",
        "\"",    "\\",         "\\\\\\",           "a \\\"quoted\\\"word", "quote \\\"",
        "\"\\",  "x\\\\\"y",   "mixed \\\"x \"\\",
    };
    for (const std::string& original : texts) {
        char text[256];
        std::snprintf(text, sizeof text, "%s", original.c_str());
        CommandEnabler::escapeQuotes(text);
        const std::string line = std::string("name \"") + text + "\" next\n";
        expectSameReadsInEveryKind(line, {"0:name", "0:" + original, "0:next", "-3:"});
    }
}

TEST(StreamKinds, TheOneTextThatCannotReadBackExactlyGainsABackslashButNeverEndsItsString) {
    // An odd run of backslashes, a quote and a blank: written with one backslash more, never as the end of the
    // string, so what follows the quote cannot turn into keywords.
    char text[256] = "a\\\" begin SampleNode";
    CommandEnabler::escapeQuotes(text);
    expectSameReadsInEveryKind(std::string("name \"") + text + "\"\n", {"0:name", "0:a\\\\\" begin SampleNode", "-3:"});
}

TEST(StreamKinds, TextsWrittenBeforeTrailingBackslashesWereDoubledReadAsBefore) {
    // Earlier writers put one backslash before each quote and nothing else; all such texts read as they did,
    // except a backslash-quote pair followed by a blank after an odd run, which never read back anyway.
    expectSameReadsInEveryKind("name \"x\\\\\"y\" \"say \\\"hi\\\"\" \"\\\"\" z\n",
                               {"0:name", "0:x\\\"y", "0:say \"hi\"", "0:\"", "0:z", "-3:"});
}

TEST(StreamKinds, EscapingKeepsTheCutInsideTheBufferAndDoublesWhatStaysAtTheEnd) {
    char full[256];
    std::memset(full, 'a', 253);
    full[253] = '\\';
    full[254] = '\\';
    full[255] = 0;
    CommandEnabler::escapeQuotes(full);
    EXPECT_EQ(std::string(full), std::string(253, 'a') + "\\\\") << "one backslash of the two fits doubled";
    char small[6] = "ab\\\\";
    CommandEnabler::escapeQuotes(small, sizeof small);
    EXPECT_STREQ(small, "ab\\\\");
}

TEST(KeywordNumbers, ConversionsEqualStrtodOverRandomDoublesAndEveryForm) {
    std::mt19937_64 random(20261217);
    std::string text;
    std::vector<double> expected;
    auto add = [&](const std::string& token) {
        text += token + "\n";
        expected.push_back(std::strtod(token.c_str(), nullptr));
    };
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (value != value) continue; // NaNs are compared by form below
        char token[64];
        static const char* const formats[] = {"%.17g", "%.6f", "%g", "%.3e", "%a"};
        std::snprintf(token, sizeof token, formats[i % 5], value);
        add(token);
    }
    for (const char* token : {"+1.5",
                              "-0",
                              "+.5e3",
                              "0x1p-3",
                              "-0X1.8p1",
                              "1e400",
                              "-1e400",
                              "1e-400",
                              "4.9e-324",
                              "2.2250738585072011e-308",
                              "inf",
                              "-Infinity",
                              "12abc",
                              "1e",
                              "1e+",
                              ".5",
                              "5.",
                              "-.5",
                              "0.1000000000000000055511151231257827",
                              "9007199254740993",
                              "00012",
                              "1_0"})
        add(token);
    OwnedBlock block(blockFromText(text));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    for (size_t i = 0; i < expected.size(); ++i) {
        double value = 0;
        // No setting of the format can hold an infinity: such tokens (and overflows) fail the read.
        if (!std::isfinite(expected[i])) {
            ASSERT_EQ(io.readDouble(&value), -1) << i;
            ASSERT_EQ(value, 0) << i;
            continue;
        }
        ASSERT_EQ(io.readDouble(&value), 0) << i;
        ASSERT_EQ(std::memcmp(&value, &expected[i], sizeof value), 0) << i << ": " << value << " vs " << expected[i];
    }
    OwnedBlock special(blockFromText("nan -nan +nan x - + 0x 1.5f 2.5"));
    MemCmdIO other(nullptr);
    other.setInput(special, 0);
    double value = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(other.readDouble(&value), -1); // nor a NaN
        EXPECT_EQ(value, 0);
    }
    EXPECT_EQ(other.readDouble(&value), -1);
    EXPECT_EQ(other.readDouble(&value), -1);
    EXPECT_EQ(other.readDouble(&value), -1);
    EXPECT_EQ(other.readDouble(&value), 0);
    EXPECT_EQ(value, 0) << "\"0x\" reads its leading 0, as strtod does";
    EXPECT_EQ(other.readDouble(&value), 0);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(other.readDouble(&value), 0);
    EXPECT_EQ(value, 2.5);
}

TEST(KeywordNumbers, FloatsEqualStrtof) {
    std::mt19937 random(7);
    std::string text;
    std::vector<float> expected;
    for (int i = 0; i < 20001; ++i) {
        char token[64];
        std::snprintf(
            token, sizeof token, i % 2 ? "%.9g" : "%.4f",
            std::ldexp(static_cast<double>(random()) / 4294967296.0 - 0.5, static_cast<int>(random() % 80) - 40));
        text += std::string(token) + "\n";
        expected.push_back(std::strtof(token, nullptr));
    }
    OwnedBlock block(blockFromText(text));
    MemCmdIO io(nullptr);
    io.setInput(block, 0);
    for (size_t i = 0; i + 3 <= expected.size(); i += 3) {
        float values[3];
        ASSERT_EQ(io.readFloats(values, 3), 0);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(std::memcmp(&values[k], &expected[i + k], sizeof(float)), 0) << i + k;
    }
}
