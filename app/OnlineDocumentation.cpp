// The online documentation's address and how it is opened.
#include "app/OnlineDocumentation.h"

#include "app/ModuleVersion.h"
#include "platform/sys/ShellOpen.h"

#include <algorithm>
#include <cstdio>

// Joins the parts without adding a slash after site, so site has to end in one. Version 3.2 build
// 17 with the folder "My Tool" ends in "online_docs/My_Tool/3.2".
std::string onlineDocumentationAddress(const std::string& site, const char* productFolder) {
    int major = 0, minor = 0, build = 0;
    moduleVersion(major, minor, build);
    char version[32];
    std::snprintf(version, sizeof version, "%d.%d", major, minor);
    std::string address = site + "online_docs/" + (productFolder != nullptr ? productFolder : "") + "/" + version;
    std::replace(address.begin(), address.end(), ' ', '_');
    return address;
}

bool openOnlineDocumentation(const std::string& address) {
    // rfind with position 0 tests the beginning only. The match is case sensitive, and any other
    // scheme returns false without calling shellOpen.
    const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    return web && shellOpen(address.c_str());
}
