#pragma once

#include <functional>
#include <string>

#include "document/ProjectSettings.h"
#include "platform/net/UrlFetch.h"

class OrvalisApp;

// How an update offer reaches the user: the three-button question, the browser, and the record of the check's
// date. The application's defaults are the alert, shellOpen and the preferences.
struct UpdateOffer {
    enum Answer { kYes = 1, kRemindLater = 2, kDoNotAsk = 3 };
    std::function<int(const char* question)> ask;
    std::function<bool(const char* url)> open;
    std::function<void(const UpdateCheckDate& date)> recordDate;
    // Whether the user holds Ctrl and Shift: any offered version then counts as a new one (for trying the offer).
    std::function<bool()> offerAnyVersion;
};

// Asks the maker's update service for the current version and, when a newer one exists, offers its page. The
// request runs while the interface goes on: tick() from the idle loop drives it and handles the reply. "Yes"
// only opens the page in the browser; nothing downloaded is ever run.
class UpdateCheck {
public:
    struct RunningVersion {
        int major = 0;
        int minor = 0;
        int build = 0;
    };
    struct Request {
        std::string url;
        std::string platform;
        std::string product;
        RunningVersion running;
        // Trusted authorities in place of the system's (tests); empty for the system's.
        std::string authorityFile;
        long timeLimitSeconds = 5;
    };

    explicit UpdateCheck(UpdateOffer offer);

    // Starts the request; 0, or -1 when a check still runs or the address is no https address with a host.
    int startUpdateCheck(const Request& request);
    // Starts a GET whose reply goes to the callback (with the application current at the start); 0 or -1.
    int fetchUrl(const std::string& url, long timeLimitSeconds,
                 std::function<void(const char* text, int length, OrvalisApp* app)> callback);
    // Drives the running request; answers whether it still runs.
    bool tick() { return fetch_.tick(); }
    bool running() const { return fetch_.running(); }

    // Reads the reply and, when it offers a newer version, asks the user; 0 when the reply was read, else -1.
    int handleUpdateReply(const char* text, int length, OrvalisApp* app);

private:
    void offer(const char* format, int major, int minor, int build, const std::string& page);

    UpdateOffer offer_;
    UrlFetch fetch_;
    Request request_;
};
