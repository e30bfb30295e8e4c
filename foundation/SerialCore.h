// Whether the core may start worker threads. A plug-in that lives in a host's process and runs on the host's
// thread (the importer) closes the core's worker teams for the whole process: every parallel pass then takes
// its serial road on the calling thread.
#pragma once

bool serialCore();
void setSerialCore(bool serial);
