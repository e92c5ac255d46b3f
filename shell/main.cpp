// Quorvane: the game program.
#include <string>

#include "platform/window.h"
#include "shell/program_startup.h"

int main(int argc, char** argv) {
  SelectPlatformBackend(PlatformBackend::Real);
  // The switches are plain substring tests on the whole command line.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (!commandLine.empty()) commandLine += ' ';
    commandLine += argv[i];
  }
  return WinMain(commandLine.c_str());
}
