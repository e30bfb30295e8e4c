#pragma once

#include "panels/VellRenderPanel.h"

class OrvalisApp;

// The render queue as the application wires it: the document and its path, the scene's close question, the
// queue's project opens, the render windows and the movie compression dialog.
RenderQueueContext renderQueueContext(OrvalisApp& app);
