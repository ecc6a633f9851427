// Screens and steps that are still to come. Each block does the least it can: draws nothing,
// reads nothing, skips its step.
#include <cstdint>

#include "frontend/menu.h"

