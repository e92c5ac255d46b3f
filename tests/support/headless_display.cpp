/*
 * Runs the engine on the headless backend and lets a test play both user and viewer: the script
 * functions queue input messages, TextCapture records drawn text and WriteShownFrame saves the
 * presented picture. The constructor makes the memory pool before the image store and the display,
 * and the destructor shuts the engine down before it frees the pool. Since the pilot and plane
 * tables can lie in that pool, gAirTablesWentWithPool tells the next display to allocate them
 * again.
 */
#include "tests/support/headless_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "engine/display.h"
#include "engine/draw.h"
#include "engine/image_store.h"
#include "engine/memory_pool.h"
#include "engine/panel.h"
#include "engine/panel_drawing.h"
#include "tests/support/input_messages.h"
#include "tests/support/media_files.h"
#include "tests/support/screen_driver.h"
#include "tests/support/world_builder_air.h"
#include "world/pilot_plane.h"
#include "world/save_registry.h"

namespace {
std::vector<CapturedText> gCaptured;
// The world's pilot and plane tables live in the pool: when a display takes its pool
// away they go with it, and the next display's pool holds fresh ones, so no test
// reads or clears them through freed memory.
bool gAirTablesWentWithPool = false;

void Capture(int32_t x, int32_t y, const char* text, const BitmapFont* font, uint32_t colour, const Surface* surface) {
  int32_t panel = gDrawingPanel;
  // Text drawn outside a panel's own routine is matched by its position, which makes sense only on
  // the work surface. On another surface, or with a negative x, the panel stays 0.
  if (panel == 0 && surface == gWorkSurface && x >= 0) panel = FindPanelAt(x, y, 0, 0);
  gCaptured.push_back(CapturedText{x, y, text, font, colour, surface, panel, gFixedPitchText});
}
}  // namespace

HeadlessDisplay::HeadlessDisplay(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t imageCapacity,
                                 bool fullScreen) {
  SelectPlatformBackend(PlatformBackend::Headless);
  // Never the machine's sound device: a failed open there stays failed for the
  // whole test program, and a later test that listens would hear nothing.
  UseSilentSoundOutput();
  // The message queue is shared by all displays, so input left over from before must not reach
  // this one.
  ClearHeadlessMessages();
  SetHeadlessIdleLimit(200);
  SetHeadlessStarvationHandler(FailEmptyScript);
  EXPECT_TRUE(InitHeap(16 * 1024 * 1024));
  // A world built since the last display went may already hold new tables: keep them.
  if (gAirTablesWentWithPool && !AirTablesInPool()) {
    EXPECT_TRUE(AllocatePilotTable() && AllocatePlaneTable());
    // The save registry has to be attached again after the allocation, so that its blocks refer to
    // the new tables.
    AttachHeapSaveBlocks();
  }
  // Cleared in both cases: the tables were either allocated just now or already there.
  gAirTablesWentWithPool = false;
  EXPECT_TRUE(InitImageStore(imageCapacity));
  // The desktop a window opens on has the depth the test asks for.
  SetHeadlessDesktopDepth(bitsPerPixel);
  EXPECT_TRUE(InitDisplay(width, height, fullScreen ? 1 : 0, bitsPerPixel));
}

HeadlessDisplay::~HeadlessDisplay() {
  ShutdownEngine();
  ReleaseMemoryPool();
  ClearHeadlessMessages();
  SetHeadlessStarvationHandler(nullptr);
  // These hooks are globals that outlive the display; a handler left by one test would otherwise
  // be called in the next.
  gCloseCallback = nullptr;
  gActivateCallback = nullptr;
  gWindowEventHook = nullptr;
  SetHeadlessDesktopDepth(16);
}

void ReleaseMemoryPool() {
  // Asked before the pool is freed, while the table pointers can still be compared with it.
  const bool tablesInPool = AirTablesInPool();
  FreeHeap();
  if (tablesInPool) {
    gPilot = nullptr;
    gPlane = nullptr;
    // With the pointers now null, attaching again keeps the registry from holding addresses in
    // freed memory.
    AttachHeapSaveBlocks();
    gAirTablesWentWithPool = true;
  }
}

bool HeadlessDisplay::WriteFrame(const std::string& path) { return WriteShownFrame(path); }

bool WriteShownFrame(const std::string& path) {
  // Presents first, so the file shows what has been drawn up to now and not the last frame the
  // game showed.
  PresentWorkSurface();
  const PlatformSurface* frame = GetPresentedPlatformFrame();
  if (!frame) return false;
  std::string extension = std::filesystem::path(path).extension().string();
  // The comparison is exact: ".bmp" gives a BMP, and any other extension, ".BMP" included, a PNG.
  return extension == ".bmp" ? WriteSurfaceBmp(frame, path) : WriteSurfacePng(frame, path);
}

void ScriptMouseMove(int32_t x, int32_t y) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::MouseMove, x, y));
}

void ScriptLeftClick(int32_t x, int32_t y) {
  // The pointer moves there first, as a real mouse would, so code that follows the pointer is up
  // to date before the button goes down.
  ScriptMouseMove(x, y);
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonDown, x, y));
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::LeftButtonUp, x, y));
}

void ScriptRightClick(int32_t x, int32_t y) {
  ScriptMouseMove(x, y);
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::RightButtonDown, x, y));
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::RightButtonUp, x, y));
}

void ScriptKey(int32_t virtualKey) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::KeyDown, 0, 0, virtualKey));
  // These four keys also send a character between down and up, as Windows does. Other keys send
  // none; text for an edit field goes through ScriptType.
  if (virtualKey == VK_ESCAPE || virtualKey == VK_RETURN || virtualKey == VK_BACK || virtualKey == VK_TAB)
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, virtualKey));
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::KeyUp, 0, 0, virtualKey));
}

void ScriptType(const std::string& text) {
  // Read as unsigned, so a byte above 127 keeps its code: 0xE9 is sent as 233, not as a negative
  // number.
  for (unsigned char c : text) QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, c));
}

void ScriptResize(int32_t width, int32_t height) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Size, width, height));
}

void ScriptMessage(const PlatformMessage& message) { QueueHeadlessMessage(message); }

TextCapture::TextCapture() {
  // The list is shared, so a new capture empties it for an older one too, and the end of either
  // stops the recording. Use one at a time.
  gCaptured.clear();
  SetTextDrawObserver(Capture);
}
TextCapture::~TextCapture() { SetTextDrawObserver(nullptr); }
const std::vector<CapturedText>& TextCapture::Texts() const { return gCaptured; }
bool TextCapture::Contains(const std::string& text) const {
  // Matches a whole drawn string: "Fuel" is not found in "Fuel: 20".
  for (const auto& t : gCaptured)
    if (t.text == text) return true;
  return false;
}

uint32_t ReadRgb(const Surface* surface, int32_t x, int32_t y) {
  return PlatformPixelToRgb(surface->bitsPerPixel, GetPlatformPixel(surface, x, y));
}

uint32_t ShownRgb(uint32_t rgb, int32_t bitsPerPixel) {
  // Goes to the display's pixel format and back, which drops the low colour bits at 16 bits.
  // Compare ReadRgb with this value, not with the colour asked for.
  return PlatformPixelToRgb(bitsPerPixel, RgbToPlatformPixel(bitsPerPixel, rgb));
}

std::string ArtifactPath(const std::string& fileName) {
  const std::filesystem::path folder = QV_TEST_ARTIFACT_DIR;
  std::error_code ignored;  // a missing folder shows as the write's failure
  std::filesystem::create_directories(folder, ignored);
  return (folder / fileName).string();
}

bool AddGreyTestImage(int32_t id, int32_t width, int32_t height) {
  const int32_t slot = NextFreeImageSlot();
  // The slot is tested before it is used as an index, and the id is set only after the picture
  // exists.
  if (slot < 0 || !CreateBlankImage(&gImage[slot], width, height)) return false;
  Rect all{0, 0, width, height};
  FillRectangle(&all, 0x808080, false, gImage[slot].surface);
  gImage[slot].id = id;
  return true;
}
