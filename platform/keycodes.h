#pragma once
// Key codes: the Windows virtual-key numbering. Bindings follow the key's position, so the codes
// are those of a US keyboard whatever layout the system uses.

namespace vk {
constexpr int Backspace = 8, Tab = 9, Clear = 12, Return = 13;
constexpr int Shift = 16, Control = 17, Alt = 18, Pause = 19, CapsLock = 20, Escape = 27, Space = 32;
constexpr int PageUp = 33, PageDown = 34, End = 35, Home = 36;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Select = 41, Print = 42, Execute = 43, PrintScreen = 44, Insert = 45, Delete = 46, Help = 47;
constexpr int Digit0 = 48;  // ..57
constexpr int A = 65;       // ..90
constexpr int LeftWin = 91, RightWin = 92, Apps = 93;
constexpr int Numpad0 = 96;  // ..105
constexpr int Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111;
constexpr int F1 = 112;  // ..F24 = 135
constexpr int NumLock = 144, ScrollLock = 145;
constexpr int LeftShift = 160, RightShift = 161, LeftControl = 162, RightControl = 163, LeftAlt = 164,
              RightAlt = 165;
constexpr int Semicolon = 186, Equals = 187, Comma = 188, Minus = 189, Period = 190, Slash = 191, Grave = 192;
constexpr int OpenBracket = 219, Backslash = 220, CloseBracket = 221, Quote = 222;
constexpr int IsoBackslash = 226;  // the extra key beside left Shift on ISO keyboards
}  // namespace vk

// The virtual-key code of an SDL scancode (SDL_Scancode value); 0 for keys with none.
int virtualKeyFromScancode(int scancode);
// The shared code a left or right modifier also sets (16, 17, 18), else 0.
int sharedModifierCode(int code);
