/*
 * Brings the program up, runs its front end and takes it down again. WinMain applies the switches,
 * then sets up the memory pool, the image store and the display in that order, and only with a
 * window does it look for the data folder, load the cursor, start the worker thread and enter
 * RunGameShell. After the shell returns, the same function releases everything, ending with the
 * pool. QuitProgram is the other way out: as the close callback it does its own teardown and ends
 * the process.
 */
#include "shell/program_startup.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/animation.h"
#include "engine/button.h"
#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/engine_startup.h"
#include "engine/fatal_error.h"
#include "engine/image_store.h"
#include "engine/memory_pool.h"
#include "engine/movie.h"
#include "engine/random.h"
#include "engine/surface.h"
#include "engine/ui_window.h"
#include "engine/worker.h"
#include "screens/screen_layout.h"
#include "shell/command_line.h"
#include "shell/game_systems.h"
#include "shell/loading_progress.h"
#include "shell/screen_art.h"
#include "shell/screen_notices.h"
#include "shell/start_menu.h"
#include "world/save_leftovers.h"

const FolderTable GAME_FOLDERS = {6, {{"", 0}, {"art", 1}, {"video", 2}, {"sound", 3}, {"vcr", 4}, {"save", 5}}};

namespace {
constexpr int32_t POOL_RETRY_STEP = 100000;
constexpr int32_t GAME_MIN_TEXT_BUTTON_WIDTH = 10;
constexpr int32_t FIRST_AUTOMATIC_SOUND_TRACK = 1011;
constexpr int32_t SOUND_TRACKS = 1020;
constexpr int32_t MIN_DATA_FOLDER_LENGTH = 4;

void ClearDisplaySurfaces() {
  for (Surface* surface : {gWorkSurface, gBackSurface, gPrimarySurface}) {
    // A surface that does not exist is passed over, so this may run whichever of the three the
    // display has made.
    if (!surface) continue;
    Rect all{0, 0, gScreenWidth, gScreenHeight};
    FillRectangle(&all, 0, false, surface);
  }
}

void FindGameDataFolder() {
  // When this first lookup succeeds, the base folders stay as they are and no drive is searched.
  if (FindDataFolder(DATA_FOLDER_MARKER)) return;
  for (const char* name : {"\\dev\\qvz\\exe", "\\qvz\\exe", "\\qvz\\exe", ""}) AddDataFolderName(name);
  SetDataFolderName(DATA_FOLDER_MARKER);
  char found[DATA_FOLDER_BUFFER_SIZE] = "";
  FindDataFolderOnDrives(found);
  // An empty result or a path of up to three characters counts as nothing found.
  if (std::strlen(found) < MIN_DATA_FOLDER_LENGTH) {
    // Say where the data was looked for and by what, so that the player can put it there.
    std::error_code error;
    // The error code form does not throw, so a working folder that cannot be read leaves an empty
    // name and the message still appears.
    const std::string working = std::filesystem::current_path(error).string();
    const std::string text = std::string("Error : Unable to find VQ data !!!\nThe data folder is the folder that holds ") +
                             DATA_FOLDER_MARKER + "; it was looked for in the working folder (" + working +
                             ") and in /dev/qvz/exe, /qvz/exe and /.";
    FatalError(text.c_str());
  }
  // Copied first, so that the argument does not point into the global while the base folders are
  // being set.
  const std::string second = gSecondBaseFolder;
  SetBaseFolders(found, second.c_str());
}

void LoadCursorImage() {
  // The loader returns a slot index, not the image id; the hot spot below is set through that
  // index.
  const int32_t index = LoadImageFile("mouse.bmp", CURSOR_IMAGE_ID, static_cast<int32_t>(MAGENTA));
  if (index < 0 || FindImage(CURSOR_IMAGE_ID) < 0) FatalError("mouse.bmp not loaded");
  gImage[index].hotX = gImage[index].hotY = 0;
  SetCursorShape(CursorShape::Arrow);
}

// The windows that other screens made and that outlive them.
void DestroyGameWindows() {
  // Clearing each pointer after its delete makes a second call harmless.
  if (gComSumList) {
    DestroyUiWindow(gComSumList);
    delete gComSumList;
    gComSumList = nullptr;
  }
  if (gAnimLayer) {
    DestroyAnimLayer(gAnimLayer);
    delete gAnimLayer;
    gAnimLayer = nullptr;
  }
}
}  // namespace

bool DeclineHeapRetry(int16_t* counter) {
  if (counter) ++*counter;
  return false;
}

int32_t WinMain(const char* commandLine) { return WinMain(SplitCommandLine(commandLine)); }

int32_t WinMain(const std::vector<std::string>& arguments) {
  // The rules reach the screens through their notices from the first loading bar on.
  InstallPlayerNotices(&GetScreenNotices());
  // Comes before the switches, so that what the command line sets is not overwritten by the
  // defaults.
  SetStartupDefaults();
  ForgetMissingArt();
  const StartupSwitches switches = ApplyCommandLineSwitches(arguments);
  if (switches.recorderCapacity > 0) AllocIntRecorder(switches.recorderCapacity);
  ApplyScreenLayoutSize(gLayout1024 == 1);
  SetWindowTitle("Quorvane");
  SetCursorShape(CursorShape::Starting);

  // One attempt at the full size: a failure shows in the first allocation that fails.
  for (int32_t size = GAME_POOL_BYTES; size >= GAME_POOL_BYTES; size -= POOL_RETRY_STEP)
    if (InitHeap(size)) break;
  SetHeapShortageHandler(DeclineHeapRetry);
  if (!InitImageStore(GAME_IMAGE_ENTRIES)) FatalError("Can't init images");

  if (!InitDisplay(1024, 768, switches.fullScreen ? 1 : 0, gColourDepth)) {
    if (gMainWindow) DestroyMainWindow();
    ShowSystemMessage("Error", "Graphics engine could not init");
    return 0;
  }
  // Without the switch no callback is set, and closing the window does not lead to QuitProgram.
  gCloseCallback = switches.quitOnClose ? QuitProgram : nullptr;
  ClearDisplaySurfaces();
  SetActivateCallback(InitFonts);
  SetFolderTable(&GAME_FOLDERS);
  ClearDisplaySurfaces();

  if (gMainWindow) {
    // Reserves 1010 of the 1020 tracks, which leaves ten unreserved.
    gSoundTrackPlayer.SetReservedTracks(FIRST_AUTOMATIC_SOUND_TRACK - 1);
    gSoundTrackPlayer.SetMaxTracks(SOUND_TRACKS);
    gLoopTrackPlayer.SetMaxTracks(1);
    FindGameDataFolder();
    // A save killed while it wrote leaves its temporary; the game it would have
    // replaced is still whole beside it.
    RemoveKilledSaveTemporaries();
    ShowLoadScreenArt(1, PROGRAM_START_SCREEN);
    AdvanceProgressBar(0, true);
    LoadCursorImage();
    if (!StartWorkerThread()) FatalError("Unable to start timer thread");
    AdvanceProgressBar(10, true);
    RunGameShell();
    // The worker stops before the windows go, so that it does not run on while they are destroyed.
    StopWorkerThread();
    DestroyGameWindows();
    DestroyMainWindow();
  }
  gSoundTrackPlayer.StopAllTracks();
  gLoopTrackPlayer.StopAllTracks();
  ShutdownEngine();
  ReleaseGameSystems();
  // The pool goes after the engine and the game systems, which may still hold memory from it while
  // they shut down.
  FreeHeap();
  gCloseCallback = nullptr;
  gActivateCallback = nullptr;
  return 0;
}

int32_t RunGameShell() {
  // The game's text buttons take the width of their labels, down to 10 pixels.
  gMinTextButtonWidth = GAME_MIN_TEXT_BUTTON_WIDTH;
  // Has to be done before the start menu, which runs the game from here until the player leaves.
  InitGameSystems();
  Rect all{0, 0, gScreenWidth, gScreenHeight};
  FillRectangle(&all, 0);
  for (const char* movie : {"brennickintro.avi", "ostrelintro.avi", "intro.avi"})
    PlayMovie(movie, gScreenWidth / 2, gScreenHeight / 2);
  // No cursor over the splash page; the main menu shows it.
  ShowMouseCursor(false);
  RunStartMenu();
  return 0;
}

// Repeats the teardown because ExitProgram never returns to WinMain; a new teardown step there has
// to be considered here too.
void QuitProgram() {
  StopWorkerThread();
  DestroyGameWindows();
  DestroyMainWindow();
  ShutdownEngine();
  ReleaseGameSystems();
  FreeHeap();
  ExitProgram(0);
}
