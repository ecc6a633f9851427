/*
 * Keeps one shared picture of the keyboard, mouse and joysticks, which SDL events and scripted
 * events write and the query functions read. A press sets a held flag and, only on the change from
 * up to down, raises a hit count that reading sets back to zero. inputBeginIntake belongs before a
 * batch of events, because it empties the counts of the latest mouse presses. Scripted key,
 * character, mouse, axis and button calls only join a queue, and change nothing until
 * inputApplyScripted runs them through the same state. Real joysticks are opened on the first
 * joystick query, unless a scripted setup has ruled that out.
 */
#include "platform/input.h"

#include <array>
#include <deque>
#include <vector>

#include "platform/display.h"
#include "platform/keycodes.h"
#include "platform/window_events.h"

namespace {

constexpr int kKeys = 256;
constexpr int kMouseButtons = 4;  // 1..3
constexpr int kPorts = 8;
constexpr int kJoyButtons = 16;
constexpr int kAxes = 6;
// Once this many characters wait unread, new ones are dropped and the oldest are kept.
constexpr size_t kMaxChars = 64;

// An opened port has either controller or joystick set, never both, and that choice decides which
// SDL events it listens to. Scripted input can drive a port that has neither.
struct Port {
  SDL_GameController* controller = nullptr;
  SDL_Joystick* joystick = nullptr;
  SDL_JoystickID id = -1;
  std::array<float, kAxes> axes{};
  // Kept apart because axes[2] holds only their difference, while each event brings the value of
  // one trigger.
  float leftTrigger = 0, rightTrigger = 0;
  std::array<bool, kJoyButtons> down{};
  std::array<int, kJoyButtons> hits{};
};

// The fields depend on the kind. Key and MouseButton: a is the code or button, b the down flag.
// MouseMove: a and b are the position. JoyAxis: a is the port, b the axis, and value the position.
// JoyButton: a is the port, b the button, c the down flag.
struct ScriptedEvent {
  enum Kind { Key, Tap, Char, MouseMove, MouseButton, JoyAxis, JoyButton } kind;
  int a = 0, b = 0, c = 0;
  float value = 0;
};

struct State {
  std::array<bool, kKeys> keyDown{};
  std::array<int, kKeys> keyHits{};
  std::deque<int> chars;
  int mouseX = 0, mouseY = 0;
  std::array<bool, kMouseButtons> mouseDown{};
  std::array<int, kMouseButtons> mouseHits{};
  std::array<int, kMouseButtons> latestMouseHits{};  // presses taken in with the latest events
  std::array<Port, kPorts> ports{};
  int realJoysticks = 0;
  int scriptedJoysticks = 0;
  bool joysticksOpened = false;
  bool cursorHidden = false;
  std::vector<ScriptedEvent> queue;
};

State s;

bool validKey(int code) {
  return code >= 1 && code < kKeys;
}
bool validMouse(int button) {
  return button >= 1 && button < kMouseButtons;
}
bool validPort(int port) {
  return port >= 0 && port < kPorts;
}
bool validJoyButton(int button) {
  return button >= 0 && button < kJoyButtons;
}

// Down, down, up, down counts two hits: the second down finds the key already held.
void setKey(int code, bool down) {
  if (!validKey(code)) return;
  if (down && !s.keyDown[code]) ++s.keyHits[code];
  s.keyDown[code] = down;
}

// A left or right modifier also drives the shared code, held while either side is.
void keyEvent(int code, bool down) {
  if (!validKey(code)) return;
  setKey(code, down);
  int shared = sharedModifierCode(code);
  if (shared == 0) return;
  // The right-hand code is taken to be the left one plus 1. With both Shift keys held, releasing
  // one leaves the shared code down, and pressing the second adds no shared hit.
  int left = shared == vk::Shift ? vk::LeftShift : shared == vk::Control ? vk::LeftControl : vk::LeftAlt;
  setKey(shared, s.keyDown[left] || s.keyDown[left + 1]);
}

// The press goes into two counts: mouseHits lasts until it is read or flushed, latestMouseHits
// only until the next intake begins.
void mouseButtonEvent(int button, bool down) {
  if (!validMouse(button)) return;
  if (down && !s.mouseDown[button]) {
    ++s.mouseHits[button];
    ++s.latestMouseHits[button];
  }
  s.mouseDown[button] = down;
}

void joyButtonEvent(int port, int button, bool down) {
  if (!validPort(port) || !validJoyButton(button)) return;
  Port& p = s.ports[port];
  if (down && !p.down[button]) ++p.hits[button];
  p.down[button] = down;
}

// Zero must stay out of the queue, since nextChar returns 0 to say that it is empty.
void pushChar(int codePoint) {
  if (codePoint <= 0) return;
  if (s.chars.size() < kMaxChars) s.chars.push_back(codePoint);
}

// Decodes UTF-8; malformed bytes are skipped.
template <typename F>
void forEachCodePoint(const std::string& text, F f) {
  size_t i = 0, n = text.size();
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length: 110 means two bytes, 1110 three, 11110 four. A
    // continuation byte in this place gives 0 and is stepped over.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte. For the bytes C3 A9, len is 2, C3 & 1F is
    // 3, and (3 << 6) | 29 hex gives 233.
    int cp = len == 1 ? c : c & (0x7f >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // After a bad sequence only its first byte is passed, so a valid character starting right
    // behind it is still found.
    i += ok ? len : 1;
    if (ok) f(cp);
  }
}

float axisValue(Sint16 v) {
  // Dividing -32768 by 32767 gives slightly less than -1, hence the clamp.
  float f = static_cast<float>(v) / 32767.0f;
  return f < -1.0f ? -1.0f : f > 1.0f ? 1.0f : f;
}

// Gives -1 for a device that was not opened here, and callers then ignore its event.
int portOf(SDL_JoystickID id) {
  for (int i = 0; i < s.realJoysticks; ++i)
    if (s.ports[i].id == id) return i;
  return -1;
}

// Controller buttons in the order the XBox360 pad reports them.
int controllerButtonIndex(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return 0;
    case SDL_CONTROLLER_BUTTON_B:
      return 1;
    case SDL_CONTROLLER_BUTTON_X:
      return 2;
    case SDL_CONTROLLER_BUTTON_Y:
      return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return 5;
    case SDL_CONTROLLER_BUTTON_BACK:
      return 6;
    case SDL_CONTROLLER_BUTTON_START:
      return 7;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return 8;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return 9;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return 10;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return 11;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return 12;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return 13;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return 14;
    default:
      // joyButtonEvent rejects -1, so buttons outside this table have no effect.
      return -1;
  }
}

// The right stick is stored crosswise: its X goes to slot 4, read by joyU, and its Y to slot 3,
// read by joyR. With the left trigger at 1.0 and the right at 0.25, Z is 0.75; both fully pressed
// cancel to 0. Slot 5 is not written here.
void controllerAxis(Port& p, int axis, Sint16 v) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      p.axes[0] = axisValue(v);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      p.axes[1] = axisValue(v);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      p.axes[4] = axisValue(v);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      p.axes[3] = axisValue(v);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      p.leftTrigger = axisValue(v);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      p.rightTrigger = axisValue(v);
      break;
    default:
      return;
  }
  // Both triggers share Z, as on the pad's own driver: left pulls it up, right down.
  p.axes[2] = p.leftTrigger - p.rightTrigger;
}

void openJoysticks() {
  if (s.joysticksOpened) return;
  // Set before the attempt, so a failed start is not tried again on every query.
  s.joysticksOpened = true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n && s.realJoysticks < kPorts; ++i) {
    Port& p = s.ports[s.realJoysticks];
    if (SDL_IsGameController(i)) {
      p.controller = SDL_GameControllerOpen(i);
      // The port count has not moved yet, so the next device takes this slot and the opened ports
      // stay without gaps.
      if (!p.controller) continue;
      p.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.controller));
      // Motion events report changes only, so the starting positions have to be read here.
      for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        controllerAxis(p, a, SDL_GameControllerGetAxis(p.controller, static_cast<SDL_GameControllerAxis>(a)));
    } else {
      p.joystick = SDL_JoystickOpen(i);
      if (!p.joystick) continue;
      p.id = SDL_JoystickInstanceID(p.joystick);
      int axes = SDL_JoystickNumAxes(p.joystick);
      for (int a = 0; a < axes && a < kAxes; ++a) p.axes[a] = axisValue(SDL_JoystickGetAxis(p.joystick, a));
    }
    ++s.realJoysticks;
  }
}

// A hit count is handed out once.
int take(int& hits) {
  int n = hits;
  hits = 0;
  return n;
}

// Axes are left alone: a stick held still sends no new event that would restore its value.
void clearPort(Port& p) {
  p.down.fill(false);
  p.hits.fill(0);
}

}  // namespace

void inputHandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // After flushKeys a key that is still held reads as up, so its repeats would otherwise count
      // as new presses.
      if (e.key.repeat) break;
      keyEvent(virtualKeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT:
      forEachCodePoint(e.text.text, [](int cp) {
        // Control characters are kept out here only; a scripted character just has to be above
        // zero.
        if (cp >= 32 && cp != 127) pushChar(cp);
      });
      break;
    case SDL_MOUSEMOTION:
      s.mouseX = e.motion.x;
      s.mouseY = e.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Right is 2 and middle is 3 here. Other buttons become 0, which mouseButtonEvent rejects,
      // though the position is still updated.
      int b = e.button.button == SDL_BUTTON_LEFT     ? 1
              : e.button.button == SDL_BUTTON_RIGHT  ? 2
              : e.button.button == SDL_BUTTON_MIDDLE ? 3
                                                     : 0;
      s.mouseX = e.button.x;
      s.mouseY = e.button.y;
      mouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int port = portOf(e.caxis.which);
      if (port >= 0 && s.ports[port].controller) controllerAxis(s.ports[port], e.caxis.axis, e.caxis.value);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int port = portOf(e.cbutton.which);
      if (port >= 0 && s.ports[port].controller)
        joyButtonEvent(port, controllerButtonIndex(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_JOYAXISMOTION: {
      int port = portOf(e.jaxis.which);
      // SDL can report an opened controller through raw joystick events as well. Testing which
      // pointer is set keeps one movement from being stored twice under different axis numbers.
      if (port >= 0 && s.ports[port].joystick && e.jaxis.axis < kAxes)
        s.ports[port].axes[e.jaxis.axis] = axisValue(e.jaxis.value);
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      int port = portOf(e.jbutton.which);
      if (port >= 0 && s.ports[port].joystick)
        joyButtonEvent(port, e.jbutton.button, e.type == SDL_JOYBUTTONDOWN);
      break;
    }
    default:
      break;
  }
}

void inputBeginIntake() {
  s.latestMouseHits.fill(0);
}

void inputApplyScripted() {
  for (const ScriptedEvent& ev : s.queue) {
    switch (ev.kind) {
      case ScriptedEvent::Key:
        keyEvent(ev.a, ev.b != 0);
        break;
      case ScriptedEvent::Tap:
        // Leaves the key up but with one hit to read. If the key was already held, the tap adds no
        // hit and releases it.
        keyEvent(ev.a, true);
        keyEvent(ev.a, false);
        break;
      case ScriptedEvent::Char:
        pushChar(ev.a);
        break;
      case ScriptedEvent::MouseMove:
        s.mouseX = ev.a;
        s.mouseY = ev.b;
        break;
      case ScriptedEvent::MouseButton:
        mouseButtonEvent(ev.a, ev.b != 0);
        break;
      case ScriptedEvent::JoyAxis:
        if (validPort(ev.a) && ev.b >= 0 && ev.b < kAxes) {
          float v = ev.value < -1.0f ? -1.0f : ev.value > 1.0f ? 1.0f : ev.value;
          s.ports[ev.a].axes[ev.b] = v;
        }
        break;
      case ScriptedEvent::JoyButton:
        joyButtonEvent(ev.a, ev.b, ev.c != 0);
        break;
    }
  }
  s.queue.clear();
}

void inputWindowOpened(SDL_Window*) {
  SDL_ShowCursor(s.cursorHidden ? SDL_DISABLE : SDL_ENABLE);
  // Without this the position would stay at its old value until the mouse first moves.
  SDL_GetMouseState(&s.mouseX, &s.mouseY);
}

int keyHit(int code) {
  return validKey(code) ? take(s.keyHits[code]) : 0;
}

int keyDown(int code) {
  return validKey(code) && s.keyDown[code] ? 1 : 0;
}

// A key still physically held reads as up until it is released and pressed again.
void flushKeys() {
  s.keyDown.fill(false);
  s.keyHits.fill(0);
  s.chars.clear();
}

// Earlier presses are flushed, so only a new one ends the wait. If several keys arrive together
// the lowest code is returned and the others keep their hits. Keys are checked before the window,
// so a press that comes in with a close request still counts; otherwise closing gives 0.
int waitKey() {
  flushKeys();
  for (;;) {
    bool window = pumpWindowEvents(10);
    for (int code = 1; code < kKeys; ++code) {
      if (s.keyHits[code] > 0) {
        s.keyHits[code] = 0;
        return code;
      }
    }
    if (!window || closeRequestPending()) return 0;
  }
}

int nextChar() {
  if (s.chars.empty()) return 0;
  int c = s.chars.front();
  s.chars.pop_front();
  return c;
}

int mouseX() {
  return s.mouseX;
}
int mouseY() {
  return s.mouseY;
}

int mouseHit(int button) {
  return validMouse(button) ? take(s.mouseHits[button]) : 0;
}

// A press that came with the latest events reads as down for this frame even when its release came
// with it: a tap on a touchpad, or any click shorter than a frame, is otherwise never seen held.
int mouseDown(int button) {
  return validMouse(button) && (s.mouseDown[button] || s.latestMouseHits[button] > 0) ? 1 : 0;
}

void flushMouse() {
  s.mouseDown.fill(false);
  s.mouseHits.fill(0);
  // Without this, mouseDown would go on reporting a press that was just flushed.
  s.latestMouseHits.fill(0);
}

// Forgets clicks from before the latest intake. With three unread hits of which one is new, one
// remains; if all were read already, the count stays 0. A button held since earlier reads as up
// until it is pressed again.
void flushStaleMouse() {
  for (int b = 1; b < kMouseButtons; ++b) {
    const int latest = s.latestMouseHits[b];
    // A hit already read is not counted again.
    if (s.mouseHits[b] > latest) s.mouseHits[b] = latest;
    if (latest == 0) s.mouseDown[b] = false;
  }
}

void dropPendingInput() {
  // Events still waiting are taken in first, or they would arrive after the flush. Joystick hits
  // are not touched.
  pumpWindowEvents(0);
  flushKeys();
  flushMouse();
}

void hideMouse() {
  // Remembered even before video is up; inputWindowOpened applies it later.
  s.cursorHidden = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

void showMouse() {
  s.cursorHidden = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void moveMouse(int x, int y) {
  // Stored at once, so mouseX and mouseY agree before any motion event arrives, and also without a
  // window.
  s.mouseX = x;
  s.mouseY = y;
  if (SDL_Window* w = currentWindow()) SDL_WarpMouseInWindow(w, x, y);
}

int joystickCount() {
  openJoysticks();
  // The larger count wins; the two are not added, because scripted and real devices share the same
  // ports.
  return s.realJoysticks > s.scriptedJoysticks ? s.realJoysticks : s.scriptedJoysticks;
}

float joyAxis(int port, int axis) {
  if (!validPort(port) || axis < 0 || axis >= kAxes) return 0.0f;
  openJoysticks();
  return s.ports[port].axes[axis];
}

float joyX(int port) {
  return joyAxis(port, 0);
}
float joyY(int port) {
  return joyAxis(port, 1);
}
float joyZ(int port) {
  return joyAxis(port, 2);
}
float joyR(int port) {
  return joyAxis(port, 3);
}
float joyU(int port) {
  return joyAxis(port, 4);
}
float joyV(int port) {
  return joyAxis(port, 5);
}

int joyDown(int button, int port) {
  if (!validPort(port) || !validJoyButton(button)) return 0;
  openJoysticks();
  return s.ports[port].down[button] ? 1 : 0;
}

int joyHit(int button, int port) {
  if (!validPort(port) || !validJoyButton(button)) return 0;
  openJoysticks();
  return take(s.ports[port].hits[button]);
}

// Bit n selects port n, so a mask of 5 clears ports 0 and 2. Axis positions stay.
void flushJoy(int portMask) {
  for (int p = 0; p < kPorts; ++p)
    if (portMask & (1 << p)) clearPort(s.ports[p]);
}

namespace scriptedInput {

void setKeyDown(int code, bool down) {
  s.queue.push_back({ScriptedEvent::Key, code, down ? 1 : 0});
}
void tapKey(int code) {
  s.queue.push_back({ScriptedEvent::Tap, code});
}
void typeChar(int codePoint) {
  s.queue.push_back({ScriptedEvent::Char, codePoint});
}
void typeText(const std::string& utf8) {
  forEachCodePoint(utf8, [](int cp) { typeChar(cp); });
}
void setMouse(int x, int y) {
  s.queue.push_back({ScriptedEvent::MouseMove, x, y});
}
void setMouseButton(int button, bool down) {
  s.queue.push_back({ScriptedEvent::MouseButton, button, down ? 1 : 0});
}
// Acts at once instead of being queued. Marking the joysticks as opened keeps later queries from
// opening real ones.
void setJoystickCount(int count) {
  s.joysticksOpened = true;
  s.scriptedJoysticks = count < 0 ? 0 : count > kPorts ? kPorts : count;
}
void setJoyAxis(int port, int axis, float value) {
  s.queue.push_back({ScriptedEvent::JoyAxis, port, axis, 0, value});
}
void setJoyButton(int port, int button, bool down) {
  s.queue.push_back({ScriptedEvent::JoyButton, port, button, down ? 1 : 0});
}

void reset() {
  s.joysticksOpened = true;  // scripted runs never open the machine's own devices
  s.queue.clear();
  flushKeys();
  flushMouse();
  s.mouseX = s.mouseY = 0;
  for (Port& p : s.ports) {
    clearPort(p);
    // clearPort leaves the axes, so they are zeroed here. The triggers must go too, or the next
    // trigger event would mix an old value into Z.
    p.axes.fill(0.0f);
    p.leftTrigger = p.rightTrigger = 0;
  }
  s.scriptedJoysticks = 0;
}

}  // namespace scriptedInput
