// The importer's entry point and its registration with the host's file import manager: ".ova" projects are
// offered in the host's import dialog and imported by importProjectFile.
#pragma once

#include <cstdint>

#include "platform/hostsdk/ImporterSuites.h"

inline constexpr const char* kImportFlavorName = "Kinemora Project";

int importerMain(const hostsdk::PluginSuiteBroker* broker, int32_t versionMajor, int32_t versionMinor,
                 const char* pluginPath, const char* resourcePath, int32_t pluginId, void** globalRefcon);
int importerDeathHook(void* refcon);
int registerImportFlavor();
// Accepts a file only when its first keyword is a project's ("Version").
int verifyImportableFile(void* refcon, const char* path, bool* importable);
// The about text of the importer build.
const char* importerAboutText();
