// The setup screen: control type, music, sound and the ways out.
#include <cstdint>
#include <fstream>

#include "platform/audio.h"
#include "setup_testutil.h"

namespace {

using namespace fronttest;

// Adds nothing to the shared fixture; it gives these tests their own suite name.
class SetupScreen : public SettingsScreen {};

// With two control types both arrows do the same thing. Without a joystick the setting ends at 0
// even when it began at 1, so a stored choice can't outlive the device.
TEST_F(SetupScreen, ControlTypeArrowsToggleOnlyWithAJoystick) {
  struct Case {
    int joysticks;
    int before;
    // Pointers to members let one table name the buttons of a menu that SetUp makes anew for each
    // test.
    menu::Button menu::*arrow;
    int after;
    const char* shown;
  };
  const Case cases[] = {
      {0, 1, &menu::setup_controlsleft, 0, "Keys+Mouse"},
      {0, 0, &menu::setup_controlsright, 0, "Keys+Mouse"},
      {2, 0, &menu::setup_controlsleft, 1, "Joystick"},
      {2, 0, &menu::setup_controlsright, 1, "Joystick"},
      {1, 1, &menu::setup_controlsright, 0, "Keys+Mouse"},
  };
  for (const Case& c : cases) {
    joyCount = c.joysticks;
    usejoy = c.before;
    click("setup", m.get()->*c.arrow);
    EXPECT_EQ(usejoy, c.after);
    EXPECT_EQ(stored("usejoy").getInt(), c.after);
    EXPECT_TRUE(drew(c.shown)) << c.shown;
  }
  // joyCount is a global, so it is put back for the tests that follow.
  joyCount = 0;
}

// A value of 2 is out of range for both settings. Music is reset to 0 by the frame, while sound
// keeps its 2, reads as off and becomes 1 on the first click. The label is set before the click is
// handled, so it lags one frame behind the setting.
TEST_F(SetupScreen, LabelsFollowTheSettingsAndTogglesShowFromTheNextFrame) {
  music = 2;
  sound = 2;
  idle("setup");
  EXPECT_EQ(music, 0);
  EXPECT_EQ(sound, 2);
  EXPECT_EQ(m->setup_musicButton->label, "Music Off");
  EXPECT_EQ(m->setup_sfxButton->label, "Sound Off");

  click("setup", m->setup_sfxButton);
  EXPECT_EQ(sound, 1);
  EXPECT_EQ(stored("sound").getInt(), 1);
  EXPECT_EQ(m->setup_sfxButton->label, "Sound Off");
  idle("setup");
  EXPECT_EQ(m->setup_sfxButton->label, "Sound On");
  click("setup", m->setup_sfxButton);
  EXPECT_EQ(stored("sound").getInt(), 0);
}

// A short silent WAV, so the menu music has something to play.
Sound silentTrack(const std::string& path) {
  const char header[] =
      "RIFF\x46\x56\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00"
      "\x22\x56\x00\x00\x01\x00\x08\x00"
      "data\x22\x56\x00\x00";
  std::ofstream out(path, std::ios::binary);
  // The -1 leaves out the literal's closing zero byte, which would otherwise land among the
  // samples.
  out.write(header, sizeof header - 1);
  // 0x80 is the middle of the unsigned 8-bit range, which plays as silence.
  for (int i = 0; i < 22050; ++i) out.put(static_cast<char>(0x80));
  // Closing flushes the file, so loadSound reads all of it.
  out.close();
  return loadSound(path, 1);
}

TEST_F(SetupScreen, MusicOffStopsTheMenuMusicAndOnRestartsItNextFrame) {
  menuMusic = silentTrack(folder.file("menu.wav"));
  ASSERT_TRUE(menuMusic);
  menuMusicChannel = allocChannel();
  idle("setup");
  ASSERT_TRUE(channelPlaying(menuMusicChannel));

  click("setup", m->setup_musicButton);
  EXPECT_EQ(music, 0);
  EXPECT_EQ(stored("music").getInt(), 0);
  EXPECT_FALSE(channelPlaying(menuMusicChannel));
  // A further frame proves that the menu doesn't start the music again while the setting is off.
  idle("setup");
  EXPECT_FALSE(channelPlaying(menuMusicChannel));
  EXPECT_EQ(m->setup_musicButton->label, "Music Off");

  click("setup", m->setup_musicButton);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(stored("music").getInt(), 1);
  idle("setup");
  EXPECT_TRUE(channelPlaying(menuMusicChannel));
  // The channel and the track are globals; clearing them keeps this music out of later tests.
  stopChannel(menuMusicChannel);
  menuMusic = nullptr;
}

TEST_F(SetupScreen, ButtonsLeadToTheirScreens) {
  struct Case {
    menu::Button menu::*button;
    bool press;
    const char* to;
  };
  const Case cases[] = {
      {&menu::setup_keysButton, true, "keys"},
      {&menu::setup_joystickButton, true, "joysticks"},
      {&menu::setup_graphicsButton, false, "graphics"},
      {&menu::setup_backButton, false, "main"},
  };
  for (const Case& c : cases) {
    const menu::Button& b = m.get()->*c.button;
    if (c.press) {
      // A press acts on its own, with the button no longer held.
      pointAt(*b);
      holdLeft(true);
      holdLeft(false);
      m->menustate = "setup";
      // Keeps this frame away from the periodic flush, as frameAt does.
      m->ticker = 0;
      m->Update();
    } else {
      click("setup", b);
    }
    EXPECT_EQ(m->menustate, c.to);
  }
}

}  // namespace
