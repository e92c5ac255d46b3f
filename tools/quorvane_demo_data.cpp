// quorvane-demo-data <folder>: writes the demo data folder.
#include <cstdio>
#include <string>

#include "tools/demo_data_folder.h"

// Takes exactly one argument and reports through the exit status: 2 for wrong usage, 1 for a
// failed write with its reason on stderr, 0 for success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\nwrites a small complete data folder for the game into <folder>\n",
                 argc > 0 ? argv[0] : "quorvane-demo-data");
    return 2;
  }
  std::string error;
  if (!WriteDemoDataFolder(argv[1], &error)) {
    std::fprintf(stderr, "quorvane-demo-data: %s\n", error.c_str());
    return 1;
  }
  std::printf("demo data folder written to %s\n", argv[1]);
  return 0;
}
