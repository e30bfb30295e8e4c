// Fixture of the layering check: a high folder using the ones below and beside it.
#include "low/Bottom.h"
#include "side/Beside.h"
