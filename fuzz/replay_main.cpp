// Replays a fuzz target's saved inputs (every file of the folders or files named on
// the command line) so that the test suite checks them without libFuzzer. With
// "-runs=N" first, each input runs N times and the driver says how long a run took, so
// that a target's speed can be judged without a fuzzing build.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

int ReplayFile(const std::filesystem::path& file, long runs) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first run sets up what the target keeps between runs; it is not timed.
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  if (runs > 1) {
    const double start = CpuSeconds();
    for (long run = 1; run < runs; ++run) LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    const double perRun = (CpuSeconds() - start) / static_cast<double>(runs - 1);
    std::printf("%8.3f ms a run  %s\n", perRun * 1000, file.filename().c_str());
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long runs = 1;
  if (argc > 1 && std::strncmp(argv[1], "-runs=", 6) == 0) {
    runs = std::max(1L, std::strtol(argv[1] + 6, nullptr, 10));
    first = 2;
  }
  int replayed = 0;
  for (int i = first; i < argc; ++i) {
    std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
        if (entry.is_regular_file()) replayed += ReplayFile(entry.path(), runs);
      }
    } else if (std::filesystem::is_regular_file(arg)) {
      replayed += ReplayFile(arg, runs);
    }
  }
  std::printf("replayed %d inputs\n", replayed);
  return 0;
}
