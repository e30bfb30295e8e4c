#include "low/Bottom.h"
#include "side/Beside.h"
