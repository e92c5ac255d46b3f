/*
 * Checks how command-line switches become startup settings. Some results come back in
 * StartupSwitches and others land in globals, so SetStartupDefaults must run before each parse.
 * One test feeds ready-made argument lists, the other splits a whole line first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "screens/map_view.h"

namespace {

// One row: the arguments, then the expected value of every setting compared, including those the
// switch must leave alone.
struct SwitchCase {
  std::vector<std::string> arguments;
  bool fullScreen;
  bool quitOnClose;
  uint8_t cadence;
  int32_t depth;
  uint8_t mapEditor;
  int32_t hexOverlay;
};

TEST(CommandLine, EachSwitchCountsOnlyAsAWholeArgumentWithItsOwnEffects) {
  // Letters combine only in known whole switches: "-wd" gives a window and cadence 1, while "-wdx"
  // changes nothing.
  const SwitchCase cases[] = {
      {{}, true, false, 0, 16, 0, 0},
      {{"-wd"}, false, true, 1, 16, 0, 0},  // windowed with the quick close by itself
      {{"-ww"}, false, true, 7, 16, 0, 0},
      {{"-fw"}, true, true, 7, 16, 0, 0},
      {{"-fd"}, true, true, 1, 16, 0, 0},
      {{"-w"}, false, true, 0, 16, 0, 0},
      {{"-d"}, true, true, 0, 16, 0, 0},
      {{"-deepColor"}, true, false, 0, 32, 0, 0},  // no longer read as "-d"
      {{"-nd"}, true, false, 0, 16, 0, 0},         // tested, no effect
      {{"-colorBlind"}, true, false, 0, 16, 0, 0},
      {{"-mew"}, true, true, 0, 16, 1, 0},
      {{"-rt"}, true, false, 0, 16, 0, 0},  // no longer read as "-r"
      {{"-r"}, true, false, 0, 16, 0, 1},
      // Folder names that hold switches change nothing.
      {{"/games/my-wd-folder", "C:\\save-mew-w\\x", "-wdx", "x-r"}, true, false, 0, 16, 0, 0},
      {{"/data/-w dir/-mew"}, true, false, 0, 16, 0, 0},
  };
  for (const SwitchCase& c : cases) {
    // Without this reset, the cadence of 7 from "-ww" could carry over into the "-w" row, which
    // expects 0.
    SetStartupDefaults();
    const StartupSwitches out = ApplyCommandLineSwitches(c.arguments);
    // front() on an empty list is undefined, hence the "(none)" label.
    const std::string line = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(out.fullScreen, c.fullScreen) << line;
    EXPECT_EQ(out.quitOnClose, c.quitOnClose) << line;
    EXPECT_EQ(gAutosaveCadence, c.cadence) << line;
    EXPECT_EQ(gColourDepth, c.depth) << line;
    EXPECT_EQ(gMapEditorMode, c.mapEditor) << line;
    EXPECT_EQ(gHexCodeOverlay, c.hexOverlay) << line;
  }
}

TEST(CommandLine, FontRecorderOverlayAndSaveSwitchesFromOneLine) {
  SetStartupDefaults();
  EXPECT_STREQ(gFontName, "Times New Roman");
  // The double space must not upset the split.
  StartupSwitches out = ApplyCommandLineSwitches(SplitCommandLine("-altFont  -rt -autosave -colorBlind -mew"));
  EXPECT_STREQ(gFontName, "Lucida Sans Unicode");
  EXPECT_EQ(gFontSize, 15);
  EXPECT_EQ(out.recorderCapacity, 100000);
  EXPECT_EQ(gHexCodeOverlay, 0);
  EXPECT_EQ(gExtraAutosave, 1);
  EXPECT_EQ(gColourBlindMode, 1);
  EXPECT_EQ(gMapEditorMode, 1);
  // Resetting again shows the font size going back from 15 to 14; a null line then counts as no
  // switches.
  SetStartupDefaults();
  out = ApplyCommandLineSwitches(SplitCommandLine(nullptr));
  EXPECT_EQ(out.recorderCapacity, 0);
  EXPECT_EQ(gLayout1024, 1);
  EXPECT_EQ(gFontSize, 14);
}

}  // namespace
