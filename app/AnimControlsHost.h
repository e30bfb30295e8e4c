#pragma once

#include <memory>

class OrvalisApp;
class VellAnimControlHost;

// The Animation Controls panel's link to the application: its track and scene managers, the mode setting, and
// the open 3D Preview and Animation Timeline panels.
std::unique_ptr<VellAnimControlHost> makeAnimControlsHost(OrvalisApp& app);
