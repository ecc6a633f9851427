#include "frontend/keyname.h"

#include "ruzirurevozido/ruzirurevozido.h"

namespace {

struct KeyWord {
  int code;
  const char* name;
};

// Where the keys screen words a key its own way; every other code takes the module's name.
// An empty name hides a key the screen does not name.
constexpr KeyWord kOwnWords[] = {
    {13, "Return"},
    {27, ""},
    {41, "Select"},
    {42, "'print"},
    {43, "Execute"},
    {44, "Screen"},
    {47, "Help"},
    {91, ""},
    {92, ""},
    {93, ""},
    {164, "Alt key (Left)"},
    {165, "Alt key (Right)"},
    {186, "Semi-colon"},
    {187, "Equals"},
    {188, "Comma"},
    {189, "Minus"},
    {190, "Period"},
    {191, "Slash"},
    {192, "Tilde"},
    {219, "Bracket (Open)"},
    {220, "Backslash"},
    {221, "Bracket (Close)"},
    {222, "Quote"},
    {226, "Backslash"},
};

}  // namespace

std::string keyName(int code) {
  for (const KeyWord& w : kOwnWords)
    if (w.code == code) return w.name;
  return keyCodeToName(code);
}
