// Hands arbitrary bytes to the update check as the service's reply, then checks what a user would see: a
// question only for a reply that was read, naming the product, and a page only on "Yes"; reading the same reply
// again gives the same answer.
#include "app/UpdateCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Seen {
    int questions = 0;
    int opened = 0;
    bool productNamed = true;
    bool pageOnSite = true;
};

int handle(const std::string& reply, Seen& seen, int answer) {
    UpdateOffer offer;
    offer.ask = [&seen, answer](const char* question) {
        ++seen.questions;
        seen.productNamed = seen.productNamed && std::string(question).find("Kinemora") != std::string::npos;
        return answer;
    };
    offer.open = [&seen](const char* url) {
        ++seen.opened;
        seen.pageOnSite = seen.pageOnSite && std::string(url).rfind("ftp://updates.example/", 0) == 0;
        return true;
    };
    UpdateCheck check(offer);
    UpdateCheck::Request request;
    request.url = "ftp://updates.example/version";
    request.product = "Kinemora";
    request.platform = "linux";
    request.running = {3, 1, 2};
    // The address is refused, so nothing is fetched; the request is kept for the reply.
    if (check.startUpdateCheck(request) != -1) std::abort();
    return check.handleUpdateReply(reply.c_str(), static_cast<int>(reply.size()), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 102399) return 0;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    Seen first, second;
    const int result = handle(reply, first, UpdateOffer::kYes);
    const int again = handle(reply, second, UpdateOffer::kRemindLater);
    if (result != again || first.questions != second.questions) std::abort();
    if (result != 0 && first.questions != 0) std::abort();
    if (first.questions > 1 || first.opened != first.questions || second.opened != 0) std::abort();
    if (!first.productNamed || !first.pageOnSite) std::abort();
    return 0;
}
