/*
 * Translates SDL scancodes to virtual-key codes through a table built at compile time, and maps
 * left and right modifiers to their shared code. Scancodes name a key's position, not its label,
 * so a key gives the same code under every keyboard layout.
 */
#include "platform/keycodes.h"

#include <SDL.h>

#include <array>

namespace {

constexpr std::array<unsigned char, SDL_NUM_SCANCODES> buildTable() {
  // Starts all zero, so a scancode not listed below yields 0, which the input code rejects as a
  // key.
  std::array<unsigned char, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<unsigned char>(vk::A + i);
  // SDL puts 0 after 9, while the virtual codes start at 0. The run therefore begins at Digit0 +
  // 1, and 0 is set on its own; the keypad digits below work the same way.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(vk::Digit0 + 1 + i);
  t[SDL_SCANCODE_0] = vk::Digit0;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(vk::F1 + i);
  // SDL keeps F13 to F24 in a separate run, but their virtual codes follow F12 directly: i = 0
  // gives F1 + 12.
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<unsigned char>(vk::F1 + 12 + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<unsigned char>(vk::Numpad0 + 1 + i);
  t[SDL_SCANCODE_KP_0] = vk::Numpad0;

  // The three Enter keys share one code, so callers cannot tell them apart.
  t[SDL_SCANCODE_RETURN] = vk::Return;
  t[SDL_SCANCODE_RETURN2] = vk::Return;
  t[SDL_SCANCODE_KP_ENTER] = vk::Return;
  t[SDL_SCANCODE_ESCAPE] = vk::Escape;
  t[SDL_SCANCODE_BACKSPACE] = vk::Backspace;
  t[SDL_SCANCODE_TAB] = vk::Tab;
  t[SDL_SCANCODE_SPACE] = vk::Space;
  t[SDL_SCANCODE_CAPSLOCK] = vk::CapsLock;
  t[SDL_SCANCODE_PAUSE] = vk::Pause;
  t[SDL_SCANCODE_CLEAR] = vk::Clear;
  t[SDL_SCANCODE_KP_CLEAR] = vk::Clear;

  t[SDL_SCANCODE_MINUS] = vk::Minus;
  t[SDL_SCANCODE_EQUALS] = vk::Equals;
  t[SDL_SCANCODE_LEFTBRACKET] = vk::OpenBracket;
  t[SDL_SCANCODE_RIGHTBRACKET] = vk::CloseBracket;
  t[SDL_SCANCODE_BACKSLASH] = vk::Backslash;
  t[SDL_SCANCODE_NONUSHASH] = vk::Backslash;  // same place as the US backslash
  t[SDL_SCANCODE_NONUSBACKSLASH] = vk::IsoBackslash;
  t[SDL_SCANCODE_SEMICOLON] = vk::Semicolon;
  t[SDL_SCANCODE_APOSTROPHE] = vk::Quote;
  t[SDL_SCANCODE_GRAVE] = vk::Grave;
  t[SDL_SCANCODE_COMMA] = vk::Comma;
  t[SDL_SCANCODE_PERIOD] = vk::Period;
  t[SDL_SCANCODE_SLASH] = vk::Slash;

  t[SDL_SCANCODE_PRINTSCREEN] = vk::PrintScreen;
  t[SDL_SCANCODE_SYSREQ] = vk::Print;
  t[SDL_SCANCODE_SCROLLLOCK] = vk::ScrollLock;
  t[SDL_SCANCODE_INSERT] = vk::Insert;
  t[SDL_SCANCODE_DELETE] = vk::Delete;
  t[SDL_SCANCODE_HOME] = vk::Home;
  t[SDL_SCANCODE_END] = vk::End;
  t[SDL_SCANCODE_PAGEUP] = vk::PageUp;
  t[SDL_SCANCODE_PAGEDOWN] = vk::PageDown;
  t[SDL_SCANCODE_LEFT] = vk::Left;
  t[SDL_SCANCODE_UP] = vk::Up;
  t[SDL_SCANCODE_RIGHT] = vk::Right;
  t[SDL_SCANCODE_DOWN] = vk::Down;
  t[SDL_SCANCODE_SELECT] = vk::Select;
  t[SDL_SCANCODE_EXECUTE] = vk::Execute;
  t[SDL_SCANCODE_HELP] = vk::Help;
  t[SDL_SCANCODE_APPLICATION] = vk::Apps;
  t[SDL_SCANCODE_MENU] = vk::Apps;

  // Unlike keypad Enter, the keypad operators have codes of their own, distinct from the main keys
  // with the same signs.
  t[SDL_SCANCODE_NUMLOCKCLEAR] = vk::NumLock;
  t[SDL_SCANCODE_KP_DIVIDE] = vk::Divide;
  t[SDL_SCANCODE_KP_MULTIPLY] = vk::Multiply;
  t[SDL_SCANCODE_KP_MINUS] = vk::Subtract;
  t[SDL_SCANCODE_KP_PLUS] = vk::Add;
  t[SDL_SCANCODE_KP_PERIOD] = vk::Decimal;
  t[SDL_SCANCODE_KP_DECIMAL] = vk::Decimal;

  // Only the sided codes are stored; keyEvent adds the shared one through sharedModifierCode.
  t[SDL_SCANCODE_LSHIFT] = vk::LeftShift;
  t[SDL_SCANCODE_RSHIFT] = vk::RightShift;
  t[SDL_SCANCODE_LCTRL] = vk::LeftControl;
  t[SDL_SCANCODE_RCTRL] = vk::RightControl;
  t[SDL_SCANCODE_LALT] = vk::LeftAlt;
  t[SDL_SCANCODE_RALT] = vk::RightAlt;
  t[SDL_SCANCODE_LGUI] = vk::LeftWin;
  t[SDL_SCANCODE_RGUI] = vk::RightWin;
  return t;
}

// Being constexpr, the table is ready before any code runs and needs no setup call.
constexpr auto kTable = buildTable();

}  // namespace

int virtualKeyFromScancode(int scancode) {
  // Checked before indexing, since the argument is a plain int; 0 means no key.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kTable[static_cast<size_t>(scancode)];
}

// Returns 0 for any code that is not a sided modifier, the shared codes included, so a scripted
// press of plain Shift sets neither side.
int sharedModifierCode(int code) {
  switch (code) {
    case vk::LeftShift:
    case vk::RightShift:
      return vk::Shift;
    case vk::LeftControl:
    case vk::RightControl:
      return vk::Control;
    case vk::LeftAlt:
    case vk::RightAlt:
      return vk::Alt;
    default:
      return 0;
  }
}
