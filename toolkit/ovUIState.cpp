#include "toolkit/ovUIState.h"

int ovPanelNoValue() {
    return 0;
}
