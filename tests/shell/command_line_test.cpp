#include <gtest/gtest.h>

#include <cstring>

#include "shell/command_line.h"
#include "screens/map_view.h"

namespace {

struct SwitchCase {
  const char* line;
  bool fullScreen;
  bool quitOnClose;
  uint8_t cadence;
  int32_t depth;
};

TEST(CommandLine, EachSwitchIsASubstringTestOnTheWholeLine) {
  const SwitchCase cases[] = {
      {"", true, false, 0, 16},
      {"-wd", false, true, 1, 16},          // also "-w" and "-d"
      {"-ww", false, true, 7, 16},
      {"-fw", true, true, 7, 16},
      {"-deepColor", true, true, 0, 32},    // contains "-d"
      {"-nd", true, false, 0, 16},          // tested, no effect
      {"-colorBlind", true, false, 0, 16},
      {"-mew", true, true, 0, 16},
  };
  for (const SwitchCase& c : cases) {
    SetStartupDefaults();
    const StartupSwitches out = ApplyCommandLineSwitches(c.line);
    EXPECT_EQ(out.fullScreen, c.fullScreen) << c.line;
    EXPECT_EQ(out.quitOnClose, c.quitOnClose) << c.line;
    EXPECT_EQ(gAutosaveCadence, c.cadence) << c.line;
    EXPECT_EQ(gColourDepth, c.depth) << c.line;
  }
}

TEST(CommandLine, FontRecorderOverlayAndSaveSwitches) {
  SetStartupDefaults();
  EXPECT_STREQ(gFontName, "Times New Roman");
  StartupSwitches out = ApplyCommandLineSwitches("-altFont -rt -autosave -colorBlind -mew");
  EXPECT_STREQ(gFontName, "Lucida Sans Unicode");
  EXPECT_EQ(gFontSize, 15);
  EXPECT_EQ(out.recorderCapacity, 100000);
  EXPECT_EQ(gHexCodeOverlay, 1);  // "-rt" holds "-r"
  EXPECT_EQ(gExtraAutosave, 1);
  EXPECT_EQ(gColourBlindMode, 1);
  EXPECT_EQ(gMapEditorMode, 1);
  SetStartupDefaults();
  out = ApplyCommandLineSwitches(nullptr);
  EXPECT_EQ(out.recorderCapacity, 0);
  EXPECT_EQ(gLayout1024, 1);
  EXPECT_EQ(gFontSize, 14);
}

}  // namespace
