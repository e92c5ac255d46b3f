// The real backend: one window of the system's video driver, the picture drawn scaled
// into it through a streaming texture.
#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/message_box.h"
#include "platform/window_backend.h"

namespace {
SDL_Window* gWindow = nullptr;
SDL_Renderer* gRenderer = nullptr;
SDL_Texture* gTexture = nullptr;
// What the texture holds now.
LastShownFrame gUploaded;
int32_t gTextureWidth = 0, gTextureHeight = 0, gTextureDepth = 0;
// Size of the picture last shown (or asked for), to map mouse positions back to it.
int32_t gFrameWidth = 0, gFrameHeight = 0;
bool gFullScreen = false;
// A video driver without a screen: nobody could see or answer a box drawn in the window.
bool gScreenless = false;

uint32_t TextureFormat(int32_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 16:
      return SDL_PIXELFORMAT_RGB565;
    case 24:
      return SDL_PIXELFORMAT_BGR24;  // blue, green, red bytes in memory
    default:
      return SDL_PIXELFORMAT_RGB888;
  }
}

// Where the picture lies in the window (window pixels), keeping its aspect ratio.
SDL_FRect PictureRect(int windowWidth, int windowHeight) {
  SDL_FRect r{0, 0, static_cast<float>(windowWidth), static_cast<float>(windowHeight)};
  if (gFrameWidth < 1 || gFrameHeight < 1 || windowWidth < 1 || windowHeight < 1) return r;
  float scale = std::min(static_cast<float>(windowWidth) / gFrameWidth, static_cast<float>(windowHeight) / gFrameHeight);
  r.w = gFrameWidth * scale;
  r.h = gFrameHeight * scale;
  r.x = (windowWidth - r.w) / 2;
  r.y = (windowHeight - r.h) / 2;
  return r;
}

void MapToPicture(int windowX, int windowY, int32_t* x, int32_t* y) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(gWindow, &ww, &wh);
  SDL_FRect r = PictureRect(ww, wh);
  if (r.w <= 0 || r.h <= 0) {
    *x = windowX;
    *y = windowY;
    return;
  }
  *x = static_cast<int32_t>(std::floor((windowX - r.x) * gFrameWidth / r.w));
  *y = static_cast<int32_t>(std::floor((windowY - r.y) * gFrameHeight / r.h));
}

int32_t VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL: case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT: case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// Draws the last uploaded picture again, scaled to the window as it is now. The
// texture keeps that picture, so an uncovered or resized window is repainted at once
// from the event pump, whatever the game is busy with.
void RenderFrame() {
  if (!gRenderer || !gTexture) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(gRenderer, &ow, &oh);
  SDL_FRect target = PictureRect(ow, oh);
  SDL_SetRenderDrawColor(gRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gRenderer);
  SDL_RenderCopyF(gRenderer, gTexture, nullptr, &target);
  SDL_RenderPresent(gRenderer);
}

SDL_Keycode SystemKey(int32_t vk) {
  if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
  if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
  if (vk >= VK_F1 && vk <= VK_F12) return SDLK_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_ESCAPE: return SDLK_ESCAPE;
    case VK_RETURN: return SDLK_RETURN;
    case VK_BACK: return SDLK_BACKSPACE;
    case VK_TAB: return SDLK_TAB;
    case VK_SPACE: return SDLK_SPACE;
    case VK_LEFT: return SDLK_LEFT;
    case VK_RIGHT: return SDLK_RIGHT;
    case VK_UP: return SDLK_UP;
    case VK_DOWN: return SDLK_DOWN;
    case VK_PRIOR: return SDLK_PAGEUP;
    case VK_NEXT: return SDLK_PAGEDOWN;
    case VK_HOME: return SDLK_HOME;
    case VK_END: return SDLK_END;
    case VK_INSERT: return SDLK_INSERT;
    case VK_DELETE: return SDLK_DELETE;
    case VK_SHIFT: return SDLK_LSHIFT;
    case VK_CONTROL: return SDLK_LCTRL;
    case VK_MENU: return SDLK_LALT;
    default: return SDLK_UNKNOWN;
  }
}

// The middle of a picture pixel in window pixels: the inverse of MapToPicture.
void MapToWindow(int32_t x, int32_t y, int* windowX, int* windowY) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(gWindow, &ww, &wh);
  SDL_FRect r = PictureRect(ww, wh);
  if (r.w <= 0 || r.h <= 0 || gFrameWidth < 1 || gFrameHeight < 1) {
    *windowX = x;
    *windowY = y;
    return;
  }
  *windowX = static_cast<int>(std::floor(r.x + (x + 0.5f) * r.w / gFrameWidth));
  *windowY = static_cast<int>(std::floor(r.y + (y + 0.5f) * r.h / gFrameHeight));
}

void Post(PlatformMessageType type, int32_t x = 0, int32_t y = 0, int32_t value = 0) {
  PlatformMessage m;
  m.type = type;
  m.x = x;
  m.y = y;
  m.value = value;
  PostPlatformMessage(m);
}

int32_t ModifierKeys() {
  SDL_Keymod mod = SDL_GetModState();
  int32_t keys = 0;
  if (mod & KMOD_SHIFT) keys |= 0x0004;
  if (mod & KMOD_CTRL) keys |= 0x0008;
  return keys;
}

void TranslateEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Post(PlatformMessageType::Close);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED: Post(PlatformMessageType::Move); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          RenderFrame();
          Post(PlatformMessageType::Size, e.window.data1, e.window.data2);
          break;
        case SDL_WINDOWEVENT_EXPOSED: RenderFrame(); break;
        case SDL_WINDOWEVENT_CLOSE: Post(PlatformMessageType::Close); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Post(PlatformMessageType::Activate, 0, 0, 1); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Post(PlatformMessageType::Activate, 0, 0, 0); break;
        default: break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      gUploaded.Forget();  // the texture's picture may be gone: upload the next frame
      break;
    case SDL_KEYDOWN: {
      int32_t vk = VirtualKey(e.key.keysym.sym);
      if (vk == 0) break;
      Post(PlatformMessageType::KeyDown, 0, 0, vk);
      // Keys that type a control character, as the system's key translation does.
      if (vk == VK_ESCAPE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB)
        Post(PlatformMessageType::Character, 0, 0, vk);
      break;
    }
    case SDL_KEYUP: {
      int32_t vk = VirtualKey(e.key.keysym.sym);
      if (vk != 0) Post(PlatformMessageType::KeyUp, 0, 0, vk);
      break;
    }
    case SDL_TEXTINPUT: {
      // One character message per character of the single-byte range.
      const unsigned char* s = reinterpret_cast<const unsigned char*>(e.text.text);
      while (*s) {
        uint32_t c = *s++;
        if (c >= 0x80) {
          int more = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : 1;
          c &= (c >= 0xF0) ? 0x07 : (c >= 0xE0) ? 0x0F : 0x1F;
          for (int i = 0; i < more && *s; ++i) c = (c << 6) | (*s++ & 0x3F);
          if (c > 0xFF) continue;
        }
        Post(PlatformMessageType::Character, 0, 0, static_cast<int32_t>(c));
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      int32_t x, y;
      MapToPicture(e.motion.x, e.motion.y, &x, &y);
      Post(PlatformMessageType::MouseMove, x, y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int32_t x, y;
      MapToPicture(e.button.x, e.button.y, &x, &y);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      bool twice = down && e.button.clicks >= 2 && (e.button.clicks % 2) == 0;
      if (e.button.button == SDL_BUTTON_LEFT)
        Post(down ? (twice ? PlatformMessageType::LeftDoubleClick : PlatformMessageType::LeftButtonDown)
                  : PlatformMessageType::LeftButtonUp,
             x, y);
      else if (e.button.button == SDL_BUTTON_RIGHT)
        Post(down ? (twice ? PlatformMessageType::RightDoubleClick : PlatformMessageType::RightButtonDown)
                  : PlatformMessageType::RightButtonUp,
             x, y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      PlatformMessage m;
      m.type = PlatformMessageType::MouseWheel;
      MapToPicture(mx, my, &m.x, &m.y);
      int32_t notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      m.value = notches * 120;
      m.keys = ModifierKeys();
      if (m.value != 0) PostPlatformMessage(m);
      break;
    }
    default:
      break;
  }
}

// A system box would be a second top-level window: it takes the focus and can end up
// behind the game, which then looks frozen. With the window open the box is drawn
// inside it; the system's box is left for when there is no window.
MessageBoxAnswer PresentMessageBox(const MessageBoxCall& call) {
  if (gWindow && !gScreenless) {
    PlatformSurface* blank = nullptr;
    const PlatformSurface* shown = GetPresentedPlatformFrame();
    if (!shown) shown = blank = CreatePlatformSurface(gFrameWidth, gFrameHeight, 32);
    MessageBoxAnswer answer = MessageBoxAnswer::Ok;
    const bool answered = RunInWindowMessageBox(shown, call, &answer);
    ReleasePlatformSurface(blank);
    if (answered) return answer;
  }
  std::vector<SDL_MessageBoxButtonData> buttons;
  auto add = [&](MessageBoxAnswer answer, const char* text, Uint32 flags) {
    buttons.push_back(SDL_MessageBoxButtonData{flags, static_cast<int>(answer), text});
  };
  switch (call.buttons) {
    case MessageBoxButtons::Ok:
      add(MessageBoxAnswer::Ok, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    case MessageBoxButtons::OkCancel:
      add(MessageBoxAnswer::Ok, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(MessageBoxAnswer::Cancel, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    case MessageBoxButtons::YesNo:
      add(MessageBoxAnswer::Yes, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(MessageBoxAnswer::No, "No", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
    case MessageBoxButtons::YesNoCancel:
      add(MessageBoxAnswer::Yes, "Yes", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
      add(MessageBoxAnswer::No, "No", 0);
      add(MessageBoxAnswer::Cancel, "Cancel", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
      break;
  }
  Uint32 flags = call.icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : call.icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
  SDL_MessageBoxData data{flags, gWindow, call.caption.c_str(), call.text.c_str(),
                          static_cast<int>(buttons.size()), buttons.data(), nullptr};
  int chosen = -1;
  if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) {
    // No box could be shown (no display): the text still reaches the person.
    std::fprintf(stderr, "[%s] %s\n", call.caption.c_str(), call.text.c_str());
    return static_cast<MessageBoxAnswer>(buttons.front().buttonid);
  }
  return static_cast<MessageBoxAnswer>(chosen);
}

class SdlWindowBackend final : public WindowBackend {
 public:
  bool Open(const std::string& title, int32_t width, int32_t height, bool fullScreen) override;
  void Close() override;
  PlatformRect GetWindowRect() override;
  void GetClientSize(int32_t* width, int32_t* height) override;
  void GetDesktopSize(int32_t* width, int32_t* height) override;
  int32_t GetDesktopDepth() override;
  bool TakeMessage(PlatformMessage* message) override;
  void WaitForEvent(uint32_t timeoutMs) override;
  void Wake() override;
  void Present(const PlatformSurface* frame) override;
  void SetCursorVisible(bool visible) override;
  void SetCursorShape(PlatformCursorShape shape) override;
};

// The system cursors, made on first use; the wanted shape is put on when the window opens.
PlatformCursorShape gWantedCursor = PlatformCursorShape::Arrow;
SDL_Cursor* gSystemCursors[3] = {};

void ApplyWantedCursor() {
  if (!gWindow) return;
  const int index = static_cast<int>(gWantedCursor);
  if (!gSystemCursors[index]) {
    static constexpr SDL_SystemCursor SYSTEM_SHAPES[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                         SDL_SYSTEM_CURSOR_WAITARROW};
    gSystemCursors[index] = SDL_CreateSystemCursor(SYSTEM_SHAPES[index]);
  }
  // A driver without system cursors keeps the one it shows.
  if (gSystemCursors[index]) SDL_SetCursor(gSystemCursors[index]);
}
}  // namespace

bool PushSystemMouseMove(int32_t x, int32_t y) {
  if (!gWindow) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(gWindow);
  MapToWindow(x, y, &e.motion.x, &e.motion.y);
  return SDL_PushEvent(&e) == 1;
}

bool PushSystemMouseButton(bool left, bool down, int32_t x, int32_t y) {
  if (!gWindow) return false;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(gWindow);
  e.button.button = left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  MapToWindow(x, y, &e.button.x, &e.button.y);
  return SDL_PushEvent(&e) == 1;
}

bool PushSystemKey(int32_t virtualKey, bool down) {
  const SDL_Keycode key = SystemKey(virtualKey);
  if (!gWindow || key == SDLK_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(gWindow);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  return SDL_PushEvent(&e) == 1;
}

bool PushSystemText(const std::string& text) {
  if (!gWindow || text.size() >= sizeof(SDL_TextInputEvent::text)) return false;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(gWindow);
  std::memcpy(e.text.text, text.c_str(), text.size() + 1);
  return SDL_PushEvent(&e) == 1;
}

WindowBackend& GetSdlWindowBackend() {
  static SdlWindowBackend backend;
  return backend;
}

bool SdlWindowBackend::Open(const std::string& title, int32_t width, int32_t height, bool fullScreen) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "video start failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Without a screen there is no point in trying the accelerated renderers.
  const char* driver = SDL_GetCurrentVideoDriver();
  gScreenless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  if (gScreenless) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  gFullScreen = fullScreen;
  Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
  gWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags | SDL_WINDOW_SHOWN);
  if (!gWindow) {
    std::fprintf(stderr, "window creation failed: %s\n", SDL_GetError());
    return false;
  }
  gRenderer = SDL_CreateRenderer(gWindow, -1, 0);
  if (!gRenderer) gRenderer = SDL_CreateRenderer(gWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!gRenderer) {
    std::fprintf(stderr, "renderer creation failed: %s\n", SDL_GetError());
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    return false;
  }
  gFrameWidth = width;
  gFrameHeight = height;
  SDL_StartTextInput();
  SetMessageBoxHandler(PresentMessageBox);
  ApplyWantedCursor();
  return true;
}

void SdlWindowBackend::Close() {
  SetMessageBoxHandler(nullptr);
  for (SDL_Cursor*& cursor : gSystemCursors) {
    if (cursor) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  if (gTexture) SDL_DestroyTexture(gTexture);
  gUploaded.Forget();
  if (gRenderer) SDL_DestroyRenderer(gRenderer);
  if (gWindow) SDL_DestroyWindow(gWindow);
  gTexture = nullptr;
  gRenderer = nullptr;
  gWindow = nullptr;
  gTextureWidth = gTextureHeight = gTextureDepth = 0;
  // The video subsystem stays up until the process ends: shutting it down unloads
  // driver libraries that keep memory of their own, which would then count as lost.
}

// System events join the posted messages first, behind those other threads posted.
bool SdlWindowBackend::TakeMessage(PlatformMessage* message) {
  SDL_Event e;
  if (gWindow)
    while (SDL_PollEvent(&e)) TranslateEvent(e);
  return TakePostedMessage(message);
}

// The event stays queued for TakeMessage.
void SdlWindowBackend::WaitForEvent(uint32_t timeoutMs) {
  if (gWindow) SDL_WaitEventTimeout(nullptr, static_cast<int>(timeoutMs));
}

// An event of no meaning to the window: it only ends the wait.
void SdlWindowBackend::Wake() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  SDL_PushEvent(&e);
}

void SdlWindowBackend::Present(const PlatformSurface* frame) {
  if (!gRenderer) return;
  if (!gTexture || gTextureWidth != frame->width || gTextureHeight != frame->height ||
      gTextureDepth != frame->bitsPerPixel) {
    if (gTexture) SDL_DestroyTexture(gTexture);
    gTexture = SDL_CreateTexture(gRenderer, TextureFormat(frame->bitsPerPixel), SDL_TEXTUREACCESS_STREAMING,
                                 frame->width, frame->height);
    gUploaded.Forget();
    if (!gTexture) return;
    gTextureWidth = frame->width;
    gTextureHeight = frame->height;
    gTextureDepth = frame->bitsPerPixel;
  }
  gFrameWidth = frame->width;
  gFrameHeight = frame->height;
  if (!gUploaded.Changed(*frame)) return;
  if (SDL_UpdateTexture(gTexture, nullptr, frame->pixels, frame->pitch) != 0) gUploaded.Forget();
  RenderFrame();
}

// With no window open there is no size to tell.
PlatformRect SdlWindowBackend::GetWindowRect() {
  if (!gWindow) return PlatformRect{0, 0, 0, 0};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(gWindow, &x, &y);
  SDL_GetWindowSize(gWindow, &w, &h);
  return PlatformRect{x, y, x + w, y + h};
}

void SdlWindowBackend::GetClientSize(int32_t* width, int32_t* height) {
  int w = 0, h = 0;
  if (gWindow) SDL_GetWindowSize(gWindow, &w, &h);
  *width = w;
  *height = h;
}

void SdlWindowBackend::GetDesktopSize(int32_t* width, int32_t* height) {
  *width = *height = 0;
  if (!gWindow) return;
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(gWindow);
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) == 0) {
    *width = mode.w;
    *height = mode.h;
  } else {
    *width = gFrameWidth;
    *height = gFrameHeight;
  }
}

int32_t SdlWindowBackend::GetDesktopDepth() {
  SDL_DisplayMode mode;
  const int display = gWindow ? SDL_GetWindowDisplayIndex(gWindow) : 0;
  if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return 0;
  // Counted in whole bytes, as the display reports its pixels: a 5-5-5 desktop is a
  // 16-bit one, a 24-bit colour kept in four bytes a 32-bit one.
  return SDL_BYTESPERPIXEL(mode.format) * 8;
}

void SdlWindowBackend::SetCursorVisible(bool visible) {
  if (gWindow) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindowBackend::SetCursorShape(PlatformCursorShape shape) {
  gWantedCursor = shape;
  ApplyWantedCursor();
}
