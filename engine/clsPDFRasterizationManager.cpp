// Placeholder until the engine object lands.
#include "engine/clsPDFRasterizationManager.h"
