# The real program's setup, graphics, keys and joysticks screens with an SDL virtual joystick
# plugged in: each screen's screenshot is checked for what it shows, the control type, a display
# mode, a movement key (typed with xdotool) and the suicide button are changed, and PB3D.dtb holds
# them afterwards; the stick dots follow the virtual joystick's axes.
source "$(dirname "$0")/game_common.bash"
make_run_folder
JOY="$OUT/joystick.txt"

# The virtual joystick: attached inside the program when it first counts its joysticks, then fed
# from $JOY ("x y z r u v buttonmask") every 10 ms.
cat >"$OUT/vjoy.c" <<'C'
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static SDL_Joystick* stick;

static void* feed(void* unused) {
  (void)unused;
  const char* path = getenv("PB_TEST_JOYSTICK");
  for (;;) {
    FILE* f = fopen(path, "r");
    float a[6] = {0};
    unsigned mask = 0;
    if (f) {
      if (fscanf(f, "%f %f %f %f %f %f %u", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &mask) == 7) {
        for (int i = 0; i < 6; ++i) SDL_JoystickSetVirtualAxis(stick, i, (Sint16)(a[i] * 32767));
        for (int b = 0; b < 16; ++b) SDL_JoystickSetVirtualButton(stick, b, (mask >> b) & 1);
      }
      fclose(f);
    }
    usleep(10000);
  }
  return NULL;
}

int SDL_NumJoysticks(void) {
  static int (*real)(void);
  if (!real) real = (int (*)(void))dlsym(RTLD_NEXT, "SDL_NumJoysticks");
  if (!stick && SDL_WasInit(SDL_INIT_JOYSTICK)) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 16, 0);
    if (index >= 0) stick = SDL_JoystickOpen(index);
    pthread_t t;
    if (stick) pthread_create(&t, NULL, feed, NULL);
  }
  return real();
}
C
gcc -shared -fPIC -O1 $(sdl2-config --cflags) "$OUT/vjoy.c" -o "$OUT/vjoy.so" -ldl -lpthread ||
  fail "cannot build the virtual joystick"
joystick() { echo "$*" >"$JOY.tmp" && mv "$JOY.tmp" "$JOY"; }
joystick 0 0 0 0 0 0 0

PROGRAM_ENV=(PB_TEST_JOYSTICK="$JOY" LD_PRELOAD="$OUT/vjoy.so")
setting() { python3 -c 'import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT "+sys.argv[2]+" FROM setupData WHERE id=1").fetchone()[0])' "$RUN/PB3D.dtb" "$1"; }

# First start makes the database; the screens are then checked in an 800 by 600 window.
windowed_start

rest() { point 780 20; sleep 0.3; }
bright() { light "$@" 60; }
# The stick dots' pure blue.
blue() { count "$@" 'b>0.7 && r<0.3 && g<0.3 ? 1 : 0'; }
# Which screen the last screenshot shows: the title's size tells most of them apart.
full_title() { [ "$(magenta now 560 40 100 80)" -gt 300 ]; }
no_title() { [ "$(magenta now 150 10 500 150)" -lt 20 ]; }
applied() { [ "$(bright now 100 538 600 24)" -gt 300 ]; }
stored() { [ "$(setting "$1")" = "$2" ]; }
up_is_q() { stored upkey 81; }
usejoy_on() { stored usejoy 1; }
# attempt action probe: the action, the pointer at rest and a fresh screenshot, until the probe holds.
attempt() {
  local action=$1
  act_and_shoot() {
    $action
    rest
    shot now
  }
  retry act_and_shoot "$2"
}
# settle name: a screenshot once the screen's buttons have faded in.
settle() {
  sleep 0.6
  shot "$1"
}
to() {
  local x=$1 y=$2
  do_click() {
    click "$x" "$y"
    sleep 0.3
  }
  attempt do_click "$3"
}
type_q_in_up_box() {
  click 406 365
  sleep 0.3
  press_key q
}

# Intro, then the main menu's Setup button.
rest
sleep 5
to 400 361 setup_screen || fail "the setup screen did not open"
settle setup
expect_more "setup: no Back button" "$(bright setup 330 500 140 42)" 100
expect_more "setup: no control type" "$(bright setup 360 145 80 20)" 20
expect_less "setup: something under the control type" "$(bright setup 360 170 80 22)" 40

# With the joystick plugged in, the control-type arrow switches to it.
to 490 150 usejoy_on || fail "the control type did not switch to the joystick"

# Graphics: the one mode the virtual display offers, a window; APPLY stores it for the next start.
to 400 341 full_title || fail "the graphics screen did not open"
settle graphics
expect_more "graphics: no mode text" "$(bright graphics 340 200 120 22)" 20
expect_more "graphics: no window mode text" "$(bright graphics 340 280 120 22)" 20
expect_less "graphics: the applied message before APPLY" "$(bright graphics 100 538 600 24)" 200
to 400 431 applied || fail "graphics: no applied message"
settle applied
window_geometry
[ "$WIDTH" -eq 800 ] && [ "$HEIGHT" -eq 600 ] || fail "APPLY changed the open window to ${WIDTH}x${HEIGHT}"

# Keys: the up box, clicked, takes the next key; Q replaces W.
to 400 501 setup_screen || fail "Back did not lead from graphics to setup"
to 400 221 keys_screen || fail "the keys screen did not open"
settle keys
expect_more "keys: no up box" "$(bright keys 390 350 32 30)" 150
expect_more "keys: no left box" "$(bright keys 290 400 32 30)" 150
expect_more "keys: no help text" "$(bright keys 150 240 500 50)" 100
convert "$OUT/keys.png" -crop 24x22+394+354 +repage "$OUT/key_before.png"
attempt type_q_in_up_box up_is_q || fail "upkey is $(setting upkey), not 81 (Q)"
sleep 1  # the mouse trail fades from the box
shot keys_q
convert "$OUT/keys_q.png" -crop 24x22+394+354 +repage "$OUT/key_after.png"
changed=$(compare -metric AE "$OUT/key_before.png" "$OUT/key_after.png" null: 2>&1 || true)
expect_more "keys: the up key's name did not change" "${changed%% *}" 10

# Joysticks: the dots stand at the panels' centres, then follow the sticks.
to 400 521 setup_screen || fail "Back did not lead from keys to setup"
to 400 281 no_title || fail "the joysticks screen did not open"
settle joy_rest
expect_more "joysticks: no heading" "$(bright joy_rest 300 40 200 22)" 30
expect_more "joysticks: no movement dot at rest" "$(blue joy_rest 140 285 20 20)" 30
expect_more "joysticks: no shooting dot at rest" "$(blue joy_rest 640 285 20 20)" 30
# Move stick right (X), shooting stick left (Z, the default shooting axis).
joystick 0.8 0 -0.8 0 0 0 0
sleep 0.5
shot joy_moved
expect_more "joysticks: movement dot did not move right" "$(blue joy_moved 180 285 20 20)" 30
expect_less "joysticks: movement dot still at rest" "$(blue joy_moved 140 285 20 20)" 5
expect_more "joysticks: shooting dot did not move left" "$(blue joy_moved 600 285 20 20)" 30
joystick 0 0 0 0 0 0 0

# Hovering the suicide box while button 7 goes down binds it.
point 400 260
sleep 0.3
joystick 0 0 0 0 0 0 128
sleep 0.2
joystick 0 0 0 0 0 0 0
sleep 0.2
rest

close_program
[ "$(setting upkey)" = 81 ] || fail "upkey is $(setting upkey), not 81 (Q)"
[ "$(setting usejoy)" = 1 ] || fail "usejoy is $(setting usejoy), not 1"
[ "$(setting jsuicideButton)" = 7 ] || fail "jsuicideButton is $(setting jsuicideButton), not 7"
[ "$(setting screendepth)" = 7 ] || fail "screendepth is $(setting screendepth), not 7"
size="$(setting screenwidth)x$(setting screenheight)"
[ "$size" != 800x600 ] || fail "APPLY stored no other size"
echo "PASS (next start: $size)"
