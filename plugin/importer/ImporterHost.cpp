/*
 * Keeps the importer's globals in one function-local static, built on first use.
 */
#include "plugin/importer/ImporterHost.h"

ImporterHostGlobals& importerHost() {
    static ImporterHostGlobals globals;
    return globals;
}
