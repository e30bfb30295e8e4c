// Fixture of the layering check: a low folder including from above, which the check refuses.
#include "high/Top.h"
