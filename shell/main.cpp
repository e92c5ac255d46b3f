// Quorvane: the game program.
#include <string>
#include <vector>

#include "platform/window.h"
#include "shell/program_startup.h"

int main(int argc, char** argv) {
  SelectPlatformBackend(PlatformBackend::Real);
  // Each argument is taken whole, so a path holding a blank stays one argument.
  return WinMain(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0)));
}
