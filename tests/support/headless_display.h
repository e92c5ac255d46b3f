#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/font.h"
#include "engine/surface.h"
#include "platform/window.h"

// The display without a screen: the headless backend, a memory pool, an image store
// and a work surface, torn down again when the object goes. Input comes from the
// script functions below; a screen that waits for input with the script empty fails
// the test at once (it throws HeadlessInputStarved out of the wait).
struct HeadlessInputStarved {};

class HeadlessDisplay {
 public:
  explicit HeadlessDisplay(int32_t width = 1024, int32_t height = 768, int32_t bitsPerPixel = 16,
                           int32_t imageCapacity = 2000, bool fullScreen = false);
  ~HeadlessDisplay();
  HeadlessDisplay(const HeadlessDisplay&) = delete;
  HeadlessDisplay& operator=(const HeadlessDisplay&) = delete;

  // Presents the work surface and writes the shown picture (PNG or BMP by the
  // extension). False when nothing was shown or the file cannot be written.
  bool WriteFrame(const std::string& path);
};

void ScriptMouseMove(int32_t x, int32_t y);
void ScriptLeftClick(int32_t x, int32_t y);
void ScriptRightClick(int32_t x, int32_t y);
void ScriptKey(int32_t virtualKey);
void ScriptType(const std::string& text);
void ScriptResize(int32_t width, int32_t height);
void ScriptMessage(const PlatformMessage& message);

// Every text drawn while the object lives: position, font and ink colour, the surface
// it went to and the panel it belongs to (the panel whose draw routine drew it, else the
// top panel under its start on the screen; 0 for none).
struct CapturedText {
  int32_t x;
  int32_t y;
  std::string text;
  const BitmapFont* font;
  uint32_t colour;
  const Surface* surface = nullptr;
  int32_t panel = 0;
  bool fixedPitch = false;
};
class TextCapture {
 public:
  TextCapture();
  ~TextCapture();
  const std::vector<CapturedText>& Texts() const;
  bool Contains(const std::string& text) const;
};

// Presents the work surface of the running headless display and writes the shown
// picture, as HeadlessDisplay::WriteFrame does; for programs that made their own
// display.
bool WriteShownFrame(const std::string& path);
// Frees the memory pool as a finished program leaves it; the world's pilot and plane
// tables go with it when they lie in it, and the next display allocates fresh ones.
void ReleaseMemoryPool();

// Reads a pixel of a surface as a Windows RGB value.
uint32_t ReadRgb(const Surface* surface, int32_t x, int32_t y);
// A colour as the display shows it (16-bit by default).
uint32_t ShownRgb(uint32_t rgb, int32_t bitsPerPixel = 16);
// Where a test writes a picture for a person to look at: the folder test_artifacts
// of the build tree, made when missing, whatever the working folder.
std::string ArtifactPath(const std::string& fileName);


// A grey picture of the size under the image id in the next free image slot (button
// faces and icons for screens whose art a test does not load); false when none is free.
bool AddGreyTestImage(int32_t id, int32_t width, int32_t height);
