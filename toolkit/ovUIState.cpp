// ovUIState: the base of the records in which panels keep their interface state in the keyword text format.
#include "toolkit/ovUIState.h"

int ovPanelNoValue() {
    return 0;
}
