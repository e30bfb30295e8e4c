// The update check: the reply table against a running version, and the request against a loopback TLS server
// whose certificate is made for the test run.
#include "app/UpdateCheck.h"
#include "tests/app/LoopbackTlsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the fake user saw and did.
struct OfferLog {
    // The default answer opens no page, so the reply table can demand an empty opened list even
    // for rows that raise a question.
    int answer = UpdateOffer::kRemindLater;
    bool ctrlShiftHeld = false;
    std::vector<std::string> questions;
    std::vector<std::string> opened;
    std::vector<UpdateCheckDate> dates;

    // The callbacks hold a pointer to this log, not a copy: the log has to outlive the check made
    // from it and stay at its address, so the tests declare the log first. answer and
    // ctrlShiftHeld are read when a callback runs, so a test may set them up to that moment.
    UpdateOffer offer() {
        return {[this](const char* q) {
                    questions.emplace_back(q);
                    return answer;
                },
                [this](const char* url) {
                    opened.emplace_back(url);
                    return true;
                },
                [this](const UpdateCheckDate& date) { dates.push_back(date); }, [this] { return ctrlShiftHeld; }};
    }
};

UpdateCheck::Request requestFor(const std::string& url) {
    UpdateCheck::Request request;
    request.url = url;
    request.platform = "linux x64";
    request.product = "Kinemora";
    // The running version 3.1.2 is what the replies in the tables below are measured against.
    request.running = {3, 1, 2};
    return request;
}

// Asks which question, if any, a reply raises; "-" for none.
enum class Asked { None, Update, NewVersion };

// Looks at the first question alone and takes any text without the update phrase for the
// new-version question, so a change in the wording of the update question shows up as NewVersion.
Asked askedKind(const OfferLog& log) {
    if (log.questions.empty()) return Asked::None;
    return log.questions[0].find("An update of Kinemora") != std::string::npos ? Asked::Update : Asked::NewVersion;
}

} // namespace

TEST(UpdateCheck, ReplyTableAgainstVersion312) {
    struct Case {
        const char* reply;
        int result;
        Asked asked;
    };
    // Rows read as CV.CR.CF against 3.1.2. 3.1.5 and 3.2.0 share the leading 3 and raise the
    // update question, 4.0.0 raises the new-version one, and 3.1.2 itself or the older 0.9.9 raise
    // none, though the reply is accepted with 0. A line before ARC, a nonzero ARC, a blank line
    // and a CR LF end do not spoil a complete reply.
    const Case cases[] = {
        {"ARC 0\nCV 3\nCR 1\nCF 5\n", 0, Asked::Update},
        {"ARC 0\nCV 3\nCR 1\nCF 2\n", 0, Asked::None},
        {"ARC 0\nCV 4\nCR 0\nCF 0\n", 0, Asked::NewVersion},
        // A reply cut short, or missing a field, tells no version.
        {"ARC 0\nCV 3\nCR 1\nCF 5", -1, Asked::None},
        {"ARC 0\nCV 6\n", -1, Asked::None},
        {"<html>service v2\nARC 7\nCV 3\nCR 2\nCF 0\n", 0, Asked::Update},
        {"ARC 0\nCV 0\nCR 9\nCF 9\n", 0, Asked::None},
        {"ARC 0\n\nCV 4\r\n", -1, Asked::None},
        {"ARC 0\n\nCV 4\r\nCR 0\nCF 0\n", 0, Asked::NewVersion},
        {"CV 4\nCR 0\n", -1, Asked::None},
        {"ARC 0\nCV four\n", -1, Asked::None},
        {"ARC", -1, Asked::None},
        {"", -1, Asked::None},
    };
    for (const Case& c : cases) {
        OfferLog log;
        UpdateCheck check(log.offer());
        // A plain http address is refused with -1, so nothing is fetched. The call is still
        // needed: it hands over the running version that the reply is then compared with.
        ASSERT_EQ(check.startUpdateCheck(requestFor("http://plain.example/v")), -1);
        EXPECT_EQ(check.handleUpdateReply(c.reply, static_cast<int>(std::strlen(c.reply)), nullptr), c.result)
            << c.reply;
        EXPECT_EQ(askedKind(log), c.asked) << c.reply;
        EXPECT_TRUE(log.opened.empty());
    }
}

TEST(UpdateCheck, CtrlShiftOffersAnyVersionButNotAnEmptyOne) {
    struct Case {
        const char* reply;
        Asked asked;
    };
    // 3.1.2 equals the running version and raises nothing in the table above; with the keys held
    // it is offered as a new version. 0.0.0 is still accepted with 0 but raises no question.
    const Case cases[] = {{"ARC 0\nCV 3\nCR 1\nCF 2\n", Asked::NewVersion}, {"ARC 0\nCV 0\nCR 0\nCF 0\n", Asked::None}};
    for (const Case& c : cases) {
        OfferLog log;
        log.ctrlShiftHeld = true;
        UpdateCheck check(log.offer());
        check.startUpdateCheck(requestFor("http://plain.example/v"));
        EXPECT_EQ(check.handleUpdateReply(c.reply, static_cast<int>(std::strlen(c.reply)), nullptr), 0);
        EXPECT_EQ(askedKind(log), c.asked) << c.reply;
    }
}

TEST(UpdateCheck, AnswersOpenOnlyThePageAndRecordTheDate) {
    struct Case {
        int answer;
        const char* reply;
        const char* page;
        // 0 stands for a date with a real year, -1 for the date that the do-not-ask answer leaves.
        int recordedYear;
    };
    // Both pages keep the scheme, host and port of the request's address and drop its path and
    // query. The 3.1.5 update leads to the download script, with the space in "linux x64" sent as
    // %20; 4.0.0 leads to the product's own page.
    const Case cases[] = {
        {UpdateOffer::kYes, "ARC 0\nCV 3\nCR 1\nCF 5\n",
         "https://updates.example:8443/cgi-bin/download.cgi?platform=linux%20x64&product=Kinemora", 0},
        {UpdateOffer::kYes, "ARC 0\nCV 4\nCR 0\nCF 0\n", "https://updates.example:8443/Kinemora", 0},
        {UpdateOffer::kRemindLater, "ARC 0\nCV 4\nCR 0\nCF 0\n", nullptr, 0},
        {UpdateOffer::kDoNotAsk, "ARC 0\nCV 4\nCR 0\nCF 0\n", nullptr, -1},
    };
    for (const Case& c : cases) {
        OfferLog log;
        log.answer = c.answer;
        UpdateCheck check(log.offer());
        check.startUpdateCheck(requestFor("https://updates.example:8443/version.txt?p=1"));
        ASSERT_EQ(check.handleUpdateReply(c.reply, static_cast<int>(std::strlen(c.reply)), nullptr), 0);
        ASSERT_EQ(log.questions.size(), 1u);
        ASSERT_EQ(log.opened.size(), c.page != nullptr ? 1u : 0u);
        if (c.page != nullptr) {
            EXPECT_EQ(log.opened[0], c.page);
        }
        // One date is recorded whatever the answer, Yes included.
        ASSERT_EQ(log.dates.size(), 1u);
        if (c.recordedYear == -1) {
            EXPECT_EQ(log.dates[0].year, -1);
        } else {
            EXPECT_GT(log.dates[0].year, 2000);
        }
    }
}

namespace {

// The loopback server, made once for the suite.
class LoopbackServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new LoopbackTlsServer;
        ASSERT_FALSE(server_->base().empty());
        base_ = server_->base();
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    // Starts the check and ticks it as the idle loop would, until it ends; answers the number of ticks.
    static int runToEnd(UpdateCheck& check, const UpdateCheck::Request& request) {
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
        // compile in a function that returns int.
        EXPECT_EQ(check.startUpdateCheck(request), 0);
        int ticks = 0;
        // A check that does not end leaves the loop after 20 seconds and fails on running() below
        // instead of hanging the suite.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (check.tick() && std::chrono::steady_clock::now() < giveUp) {
            ++ticks;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(check.running());
        return ticks;
    }

    static UpdateCheck::Request trusted(const std::string& path) {
        UpdateCheck::Request request = requestFor(base_ + path);
        request.authorityFile = server_->trustedAuthority();
        return request;
    }

    // Static because GoogleTest makes a new fixture object for each test, while the server has to
    // last for the whole suite.
    static inline LoopbackTlsServer* server_ = nullptr;
    static inline std::string base_;
};

} // namespace

TEST_F(LoopbackServer, AnUpdateOnTheServerIsOffered) {
    OfferLog log;
    UpdateCheck check(log.offer());
    // The path carries the reply percent-encoded: %20 is a space and %0A a line end, which gives
    // version 3.1.5 against the running 3.1.2.
    runToEnd(check, trusted("/version/ARC%200%0ACV%203%0ACR%201%0ACF%205%0A"));
    EXPECT_EQ(askedKind(log), Asked::Update);
}

TEST_F(LoopbackServer, FailedRequestsEndSilently) {
    struct Case {
        const char* path;
        bool trustServer;
        long timeLimit;
    };
    const Case cases[] = {
        {"/version/ARC%200%0ACV%209%0A", false, 5},
        {"/redirect", true, 5},
        {"/big", true, 5},
        {"/missing", true, 5},
        {"/stall", true, 1},
    };
    for (const Case& c : cases) {
        OfferLog log;
        UpdateCheck check(log.offer());
        UpdateCheck::Request request = trusted(c.path);
        if (!c.trustServer) request.authorityFile = server_->otherAuthority();
        request.timeLimitSeconds = c.timeLimit;
        const auto began = std::chrono::steady_clock::now();
        // runToEnd also expects the start to return 0, so these failures have to come out during
        // the ticks and not as a refused start.
        const int ticks = runToEnd(check, request);
        EXPECT_TRUE(log.questions.empty()) << c.path;
        EXPECT_TRUE(log.opened.empty()) << c.path;
        if (c.timeLimit == 1) {
            // The stalling server is given up by curl at the limit while the idle ticks went on.
            EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
            // With 2 ms of sleep between ticks, one second holds at most about 500 of them. 50
            // leaves room for a slow machine, yet a tick that blocked on the network would stay
            // far below it.
            EXPECT_GT(ticks, 50);
        }
    }
}

TEST_F(LoopbackServer, ALongReplyIsCutAtTheLimit) {
    // Stays -1 if the callback does not run, which an empty reply of length 0 could not be told
    // from otherwise.
    int length = -1;
    UrlFetch fetch;
    UrlFetch::Options options;
    options.url = base_ + "/big";
    options.authorityFile = server_->trustedAuthority();
    std::string reply;
    ASSERT_EQ(fetch.start(options,
                          [&](const char* text, int n) {
                              length = n;
                              reply.assign(text, static_cast<std::size_t>(n));
                          }),
              0);
    while (fetch.tick()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // One byte short of 100 x 1024 = 102400.
    EXPECT_EQ(length, 102399);
    EXPECT_EQ(reply.find("ARC"), std::string::npos);
}
