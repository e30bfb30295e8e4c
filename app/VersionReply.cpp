// readVersionReply: the update service's reply cut into keyword lines and read into a VersionUnit.
#include "app/VersionReply.h"

#include "app/VersionUnit.h"
#include "foundation/StringsIO.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kMostLines = 20;
constexpr std::size_t kLongestLine = 255;
constexpr char kEndOfStream[] = "**EndOfStream**";

} // namespace

int readVersionReply(const char* text, int length, VersionUnit& unit) {
    if (text == nullptr || length <= 0) return -1;
    const std::string_view reply(text, static_cast<std::size_t>(length));
    const std::size_t start = reply.find("ARC");
    // "ARC" must begin before the reply's last three bytes.
    if (start == std::string_view::npos || start + 3 >= reply.size()) return -1;
    std::vector<std::string> lines;
    std::size_t at = start;
    while (static_cast<int>(lines.size()) < kMostLines) {
        const std::size_t feed = reply.find('\n', at);
        if (feed == std::string_view::npos) break;
        const std::size_t take = std::min(feed - at, kLongestLine);
        lines.emplace_back(reply.substr(at, take));
        at += take;
        if (at == feed) ++at;
    }
    lines.emplace_back(kEndOfStream);
    std::vector<const char*> texts;
    // The compiled-text reader ends at an empty text, so an empty line is read as a blank one.
    for (const std::string& line : lines) texts.push_back(line.empty() ? " " : line.c_str());
    texts.push_back("");
    StringsIO io(&unit);
    if (io.setInput(texts.data()) != 0) return -1;
    // A reply cut short reads as far as it goes: without every field it tells no version.
    unit.fieldsRead = 0;
    return io.readObject(&unit) == 0 && unit.fieldsRead == VersionUnit::kEveryField ? 0 : -1;
}
