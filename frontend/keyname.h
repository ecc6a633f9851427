#pragma once
// Names of the movement keys as the keys screen shows them.
#include <string>

// The display name of a virtual-key code; "" for a code with no name.
std::string keyName(int code);
