#include <cstdlib>

// A test program that hangs must end when it is told to (a timeout's SIGTERM, Ctrl-C):
// the media library would otherwise turn those signals into a window-close message,
// which a wait that reads no messages never sees. Set before anything starts the library.
namespace {

const bool stoppable = [] {
  setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
  return true;
}();

}  // namespace
