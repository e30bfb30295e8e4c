// UpdateCheck: the request to the update service, the comparison with the running version and the offer.
#include "app/UpdateCheck.h"

#include "app/OrvalisApp.h"
#include "app/VersionReply.h"
#include "app/VersionUnit.h"
#include "platform/sys/PercentEncoding.h"

#include <cstdio>
#include <ctime>

namespace {

// Both formats take the same arguments in the same order, as offer() passes them: the product,
// three numbers of the offered version, then three of the running one. A change to the
// placeholders must be made in both texts and in that call.
constexpr char kNewVersion[] = "An new version of %s is available online. Would you like to view more "
                               "information?\r\rCurrent version: %d.%d.%d\rYour version: %d.%d.%d";
constexpr char kUpdate[] = "\rAn update of %s is available online. Would you like to download it?\r\rCurrent "
                           "version: %d.%d.%d\rYour version: %d.%d.%d";

// The major version that the Ctrl and Shift keys put in place of the offered one.
constexpr int kAnyVersionMajor = 1000;

// The maker's site: the request address up to and including the first slash after its host.
std::string siteOf(const std::string& url) {
    // The search for the slash starts behind the "://", whose own slashes would otherwise be found
    // first: with the scheme mark at position 5 it starts at 8. An address without a path gets a
    // slash appended.
    const std::size_t scheme = url.find("://");
    const std::size_t slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return slash == std::string::npos ? url + "/" : url.substr(0, slash + 1);
}

UpdateCheckDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Keeps another application current while the reply is handled for the one that started the check.
class CurrentAppScope {
public:
    // The current application is remembered before it is replaced. A null app changes nothing, and
    // the destructor then simply sets the same one again.
    explicit CurrentAppScope(OrvalisApp* app) : previous_(OrvalisApp::instance()) {
        if (app != nullptr) OrvalisApp::setInstance(app);
    }
    ~CurrentAppScope() { OrvalisApp::setInstance(previous_); }
    CurrentAppScope(const CurrentAppScope&) = delete;
    CurrentAppScope& operator=(const CurrentAppScope&) = delete;

private:
    OrvalisApp* previous_;
};

} // namespace

UpdateCheck::UpdateCheck(UpdateOffer offer) : offer_(std::move(offer)) {}

// A running check refuses a new one, because its reply is still to be compared against request_.
// The request is stored before the fetch starts, since fetchUrl takes the authority file from it.
int UpdateCheck::startUpdateCheck(const Request& request) {
    if (running()) return -1;
    request_ = request;
    return fetchUrl(request.url, request.timeLimitSeconds,
                    [this](const char* text, int length, OrvalisApp* app) { handleUpdateReply(text, length, app); });
}

int UpdateCheck::fetchUrl(const std::string& url, long timeLimitSeconds,
                          std::function<void(const char* text, int length, OrvalisApp* app)> callback) {
    UrlFetch::Options options;
    options.url = url;
    options.timeLimitSeconds = timeLimitSeconds;
    options.authorityFile = request_.authorityFile;
    // The application is captured now, as another one may be current when the reply arrives.
    OrvalisApp* app = OrvalisApp::instance();
    return fetch_.start(
        options, [app, callback = std::move(callback)](const char* text, int length) { callback(text, length, app); });
}

// An unreadable reply gives -1, and a major version of 0 ends with 0; neither asks anything or
// records a date.
int UpdateCheck::handleUpdateReply(const char* text, int length, OrvalisApp* app) {
    VersionUnit unit;
    if (readVersionReply(text, length, unit) != 0) return -1;
    const CurrentAppScope scope(app);
    if (unit.major == 0) return 0;
    // This comes after the test for 0, so the keys cannot turn an empty offer into a new version.
    if (offer_.offerAnyVersion && offer_.offerAnyVersion()) unit.major = kAnyVersionMajor;
    const RunningVersion& running = request_.running;
    const std::string site = siteOf(request_.url);
    // A higher major number is a new version; within the same major number, minor and then build
    // decide on an update. Running 9.5.2 against 9.6.1 is an update although the build is lower,
    // and 10.0.0 against 9.6.1 only records the date.
    if (running.major < unit.major) {
        offer(kNewVersion, unit.major, unit.minor, unit.build, site + percentEncoded(request_.product));
    } else if (running.major == unit.major &&
               (running.minor < unit.minor || (running.minor == unit.minor && running.build < unit.build))) {
        offer(kUpdate, unit.major, unit.minor, unit.build,
              site + "cgi-bin/download.cgi?platform=" + percentEncoded(request_.platform) +
                  "&product=" + percentEncoded(request_.product));
    } else if (offer_.recordDate) {
        offer_.recordDate(today());
    }
    return 0;
}

// Without an ask function the answer counts as "remind later". The question is cut to fit the 512
// bytes of the buffer.
void UpdateCheck::offer(const char* format, int major, int minor, int build, const std::string& page) {
    const RunningVersion& running = request_.running;
    char question[512];
    std::snprintf(question, sizeof question, format, request_.product.c_str(), major, minor, build, running.major,
                  running.minor, running.build);
    const int answer = offer_.ask ? offer_.ask(question) : UpdateOffer::kRemindLater;
    if (answer == UpdateOffer::kYes && offer_.open) offer_.open(page.c_str());
    if (!offer_.recordDate) return;
    // "Yes" and "remind later" both record today; "do not ask" records -1 in all three fields in
    // place of a date.
    offer_.recordDate(answer == UpdateOffer::kDoNotAsk ? UpdateCheckDate{-1, -1, -1} : today());
}
