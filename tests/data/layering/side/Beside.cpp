// Fixture of the layering check: a folder beside, using the low one.
#include "low/Bottom.h"
