#pragma once

#include <cstddef>
#include <functional>
#include <string>

// One HTTPS GET that never blocks its caller: start() hands the request to libcurl and returns, and the
// caller's idle tick drives the transfer until it ends. Certificate and host name are verified, redirects are
// not followed, no cookies are kept, and curl itself ends the transfer at the time limit. The callback runs on
// the caller's thread, inside tick(), exactly once per started request, with the reply (cut at the reply limit)
// or with nothing when the request failed.
class UrlFetch {
public:
    struct Options {
        std::string url;
        long timeLimitSeconds = 5;
        std::size_t replyLimit = 102399;
        // A file of trusted certificate authorities in place of the system's; empty for the system's.
        std::string authorityFile;
        std::string userAgent = "Orvalis";
    };
    // The reply text (zero-terminated) and its length; length 0 when nothing was read.
    using Callback = std::function<void(const char* text, int length)>;

    UrlFetch();
    ~UrlFetch();
    UrlFetch(const UrlFetch&) = delete;
    UrlFetch& operator=(const UrlFetch&) = delete;

    // 0 when the request started; -1 when one is still running, the address is not an https address with a
    // host, or curl could not be set up (the callback is then not called).
    int start(const Options& options, Callback callback);
    // Drives the transfer without waiting; calls the callback when it ended. Answers whether it still runs.
    bool tick();
    bool running() const { return easy_ != nullptr; }

private:
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self);
    void finish(bool succeeded);

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::string reply_;
    std::size_t replyLimit_ = 0;
    bool cut_ = false;
    Callback callback_;
};
