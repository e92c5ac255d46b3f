#include "tests/support/headless_display.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display.h"
#include "engine/image_store.h"
#include "engine/memory_pool.h"
#include "tests/support/input_messages.h"

namespace {
std::vector<CapturedText> gCaptured;

void Capture(int32_t x, int32_t y, const char* text, const BitmapFont* font, uint32_t colour, const Surface*) {
  gCaptured.push_back(CapturedText{x, y, text, font, colour});
}
}  // namespace

HeadlessDisplay::HeadlessDisplay(int32_t width, int32_t height, int32_t bitsPerPixel, int32_t imageCapacity) {
  SelectPlatformBackend(PlatformBackend::Headless);
  ClearHeadlessMessages();
  SetHeadlessIdleLimit(200);
  SetHeadlessStarvationHandler([] {
    ADD_FAILURE() << "the screen waited for input but the script is empty";
    throw HeadlessInputStarved{};
  });
  EXPECT_TRUE(InitHeap(16 * 1024 * 1024));
  EXPECT_TRUE(InitImageStore(imageCapacity));
  EXPECT_TRUE(InitDisplay(width, height, 0, bitsPerPixel));
}

HeadlessDisplay::~HeadlessDisplay() {
  ShutdownEngine();
  FreeHeap();
  ClearHeadlessMessages();
  SetHeadlessStarvationHandler(nullptr);
  gCloseCallback = nullptr;
  gActivateCallback = nullptr;
  gWindowEventHook = nullptr;
}

bool HeadlessDisplay::WriteFrame(const std::string& path) {
  PresentWorkSurface();
  const PlatformSurface* frame = GetHeadlessFrame();
  if (!frame) return false;
  std::string extension = std::filesystem::path(path).extension().string();
  return extension == ".bmp" ? WriteSurfaceBmp(frame, path) : WriteSurfacePng(frame, path);
}

void ScriptMouseMove(int32_t x, int32_t y) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::MouseMove, x, y));
}

void ScriptLeftClick(int32_t x, int32_t y) {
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
  if (virtualKey == VK_ESCAPE || virtualKey == VK_RETURN || virtualKey == VK_BACK || virtualKey == VK_TAB)
    QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, virtualKey));
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::KeyUp, 0, 0, virtualKey));
}

void ScriptType(const std::string& text) {
  for (unsigned char c : text) QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Character, 0, 0, c));
}

void ScriptResize(int32_t width, int32_t height) {
  QueueHeadlessMessage(MakeInputMessage(PlatformMessageType::Size, width, height));
}

void ScriptMessage(const PlatformMessage& message) { QueueHeadlessMessage(message); }

TextCapture::TextCapture() {
  gCaptured.clear();
  SetTextDrawObserver(Capture);
}
TextCapture::~TextCapture() { SetTextDrawObserver(nullptr); }
const std::vector<CapturedText>& TextCapture::Texts() const { return gCaptured; }
bool TextCapture::Contains(const std::string& text) const {
  for (const auto& t : gCaptured)
    if (t.text == text) return true;
  return false;
}

uint32_t ReadRgb(const Surface* surface, int32_t x, int32_t y) {
  return PlatformPixelToRgb(surface->bitsPerPixel, GetPlatformPixel(surface, x, y));
}

uint32_t ShownRgb(uint32_t rgb, int32_t bitsPerPixel) {
  return PlatformPixelToRgb(bitsPerPixel, RgbToPlatformPixel(bitsPerPixel, rgb));
}

std::string ArtifactPath(const std::string& fileName) {
  return (std::filesystem::current_path() / fileName).string();
}

std::string MakeBitmapFile(int32_t width, int32_t height, uint32_t (*rgbAt)(int32_t x, int32_t y)) {
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
  std::string out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  out += "BM";
  put(54 + imageBytes, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<uint32_t>(width), 4);
  put(static_cast<uint32_t>(height), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(imageBytes, 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t x = 0; x < width; ++x) {
      uint32_t c = rgbAt(x, y);
      out.push_back(static_cast<char>((c >> 16) & 0xFF));
      out.push_back(static_cast<char>((c >> 8) & 0xFF));
      out.push_back(static_cast<char>(c & 0xFF));
    }
    for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}
