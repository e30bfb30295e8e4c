/*
 * Registers the importer with the host and answers the host's question whether a given file is
 * importable. The entry point stores the broker and the plug-in id, then registers the death hook,
 * the ".ova" file type and the two import callbacks. Both registration steps turn an
 * ImporterHostError into a returned code, and stop at the first nonzero answer of the host.
 */
#include "plugin/importer/ImporterEntry.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/SerialCore.h"
#include "plugin/importer/ImporterHost.h"
#include "plugin/importer/ProjectImport.h"

namespace {

// A project's first keyword; projects start with their version line.
constexpr const char* kProjectFirstKeyword = "Version";
// Leading white space counts against this limit: "Version" is found only if it ends within the
// first 64 bytes, so at most 57 white-space bytes may come before it.
constexpr size_t kKeywordPeek = 64;

} // namespace

int importerMain(const hostsdk::PluginSuiteBroker* broker, int32_t, int32_t, const char*, const char*, int32_t pluginId,
                 void**) {
    // Must come before the first HostSuite, whose constructor reads the broker from these globals
    // and throws when it is null.
    importerHost().broker = broker;
    importerHost().pluginId = pluginId;
    // The host's thread runs every import: the core's worker teams stay closed in this process.
    setSerialCore(true);
    try {
        HostSuite<hostsdk::RegisterSuiteV1> registry(hostsdk::kRegisterSuite, hostsdk::kRegisterSuiteVersion);
        const int error = registry->registerDeathHook(pluginId, importerDeathHook, nullptr);
        if (error != 0) return error;
    } catch (const ImporterHostError& failure) {
        return failure.code;
    }
    return registerImportFlavor();
}

int importerDeathHook(void*) {
    return 0;
}

int registerImportFlavor() {
    try {
        HostSuite<hostsdk::FileImportSuiteV2> imports(hostsdk::kFileImportSuite, hostsdk::kFileImportSuiteVersion);
        int32_t fileType = hostsdk::kNoFileType;
        int error = imports->registerImportFlavor(kImportFlavorName, &fileType);
        if (error != 0) return error;
        hostsdk::FileKindRecord kind;
        // The four bytes are the three letters and the literal's closing zero.
        std::memcpy(kind.kind, "ova", 4);
        kind.creator = 0xFFFFFFFFu;
        hostsdk::FileExtensionRecord extension;
        std::memcpy(extension.text, ".ova", 4);
        error = imports->registerImportFlavorFileTypes(fileType, 1, &kind, 1, &extension);
        if (error != 0) return error;
        if (fileType == hostsdk::kNoFileType) return 0;
        hostsdk::ImportCallbacks callbacks;
        callbacks.importFile = importProjectFile;
        callbacks.verifyFile = verifyImportableFile;
        return imports->registerImportFlavorImportCallbacks(fileType, hostsdk::kImportCreatesComposition, &callbacks);
    } catch (const ImporterHostError& failure) {
        return failure.code;
    }
}

int verifyImportableFile(void*, const char* path, bool* importable) {
    if (importable == nullptr) return hostsdk::kErrBadCallbackParam;
    *importable = false;
    if (path == nullptr) return 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return 0;
    char head[kKeywordPeek + 1] = {};
    const size_t got = std::fread(head, 1, kKeywordPeek, file);
    std::fclose(file);
    size_t at = 0;
    while (at < got && std::isspace(static_cast<unsigned char>(head[at]))) ++at;
    // For "\n Version 7", at is 2 and end is 9; the length 7 matches and the bytes agree.
    // "Versions" has length 8 and is refused before any bytes are compared.
    size_t end = at;
    while (end < got && !std::isspace(static_cast<unsigned char>(head[end]))) ++end;
    const size_t length = std::strlen(kProjectFirstKeyword);
    *importable = end - at == length && std::memcmp(head + at, kProjectFirstKeyword, length) == 0;
    return 0;
}

const char* importerAboutText() {
    return "Kinemora Importer: imports Kinemora projects as compositions.";
}
