// UrlFetch: one verified HTTPS GET through a libcurl multi handle, driven by the caller's idle tick.
#include "platform/net/UrlFetch.h"

#include <curl/curl.h>

#include <mutex>

namespace {

// Runs one HTTPS GET at a time without blocking the caller. start prepares a curl easy handle and
// adds it to a multi handle kept for later fetches; data moves only while tick is called. During a
// tick curl hands the bytes to receive, and once the transfer ends finish frees the easy handle
// and calls the callback. A failed fetch reaches the callback as an empty reply.
constexpr long kStatusOk = 200;

// curl's global setup should run once per process; call_once holds even when objects are made on
// several threads.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// An https address with a host: the only kind the fetch accepts.
bool isHttpsWithHost(const std::string& url) {
    // curl's own parser does the check. With no flags given, an address without a scheme is
    // refused rather than completed by a guess.
    CURLU* parts = curl_url();
    if (parts == nullptr) return false;
    bool good = curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    good = good && curl_url_get(parts, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
           curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK && curl_strequal(scheme, "https") && *host;
    // The parts are copies owned by the caller; curl_free accepts the null left by a step that did
    // not run.
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parts);
    return good;
}

} // namespace

UrlFetch::UrlFetch() {
    initialiseCurlOnce();
}

UrlFetch::~UrlFetch() {
    if (easy_ != nullptr) {
        // An easy handle has to leave the multi handle before it is cleaned up, and the multi
        // handle goes last. A fetch cut off here does not call its callback.
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
        curl_easy_cleanup(static_cast<CURL*>(easy_));
    }
    if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

int UrlFetch::start(const Options& options, Callback callback) {
    // Whenever -1 is returned, the callback is not kept and will not be called.
    if (running() || !isHttpsWithHost(options.url)) return -1;
    if (multi_ == nullptr) multi_ = curl_multi_init();
    CURL* easy = curl_easy_init();
    if (multi_ == nullptr || easy == nullptr) {
        if (easy != nullptr) curl_easy_cleanup(easy);
        return -1;
    }
    bool set = curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    // A redirect is not followed: it ends the fetch with its 3xx status, which tick counts as
    // failure.
    set = set && curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    // The value 2 demands that the certificate names the host asked for.
    set = set && curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_TIMEOUT, options.timeLimitSeconds) == CURLE_OK;
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    set = set && curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str()) == CURLE_OK;
    set = set && curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &UrlFetch::receive) == CURLE_OK;
    // curl keeps this pointer, so the object must stay at its address until the transfer ends.
    set = set && curl_easy_setopt(easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    if (set && !options.authorityFile.empty()) {
        // Clearing the directory of authorities as well leaves the given file in place of the
        // default sources.
        set = curl_easy_setopt(easy, CURLOPT_CAINFO, options.authorityFile.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr) == CURLE_OK;
    }
    if (!set || curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return -1;
    }
    // The members change only once nothing can fail any more. No data arrives before the next
    // tick, so receive finds them ready.
    easy_ = easy;
    reply_.clear();
    replyLimit_ = options.replyLimit;
    cut_ = false;
    callback_ = std::move(callback);
    return 0;
}

std::size_t UrlFetch::receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto* fetch = static_cast<UrlFetch*>(self);
    const std::size_t bytes = size * count;
    // The reply never grows past the limit, so this cannot go below zero. With a limit of 10 and 8
    // bytes held, a piece of 5 adds 2 and stops the transfer.
    const std::size_t room = fetch->replyLimit_ - fetch->reply_.size();
    if (bytes > room) {
        // The reply is cut at the limit; answering short ends the transfer.
        fetch->reply_.append(data, room);
        fetch->cut_ = true;
        return 0;
    }
    fetch->reply_.append(data, bytes);
    return bytes;
}

bool UrlFetch::tick() {
    if (!running()) return false;
    auto* multi = static_cast<CURLM*>(multi_);
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
        // curl reports the short answer from receive as a write error. cut_ tells that deliberate
        // stop from other failures, and the shortened reply still succeeds if the status is 200.
        const bool cutAtLimit = message->data.result == CURLE_WRITE_ERROR && cut_;
        finish((message->data.result == CURLE_OK || cutAtLimit) && status == kStatusOk);
        // Leaves at once, because finish has freed the handle that the message belongs to.
        return false;
    }
    return true;
}

void UrlFetch::finish(bool succeeded) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    curl_easy_cleanup(static_cast<CURL*>(easy_));
    easy_ = nullptr;
    if (!succeeded) reply_.clear();
    // Taken out of the member before the call, so the callback can start another fetch without its
    // new callback being wiped afterwards. The text passed points into reply_, which that start
    // would clear.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback(reply_.c_str(), static_cast<int>(reply_.size()));
}
