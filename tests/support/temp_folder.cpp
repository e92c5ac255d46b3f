/*
 * Gives tests a temporary folder, a working directory and a file size limit that last as long as
 * an object: constructors make the change, destructors undo it. The working directory, the limit
 * and its signal handler belong to the whole process, so objects of the same class must go in the
 * reverse order of their making, or an older value is put back too early.
 */
#include "tests/support/temp_folder.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (;;) {
    std::ostringstream name;
    name << "qv-test-" << ::getpid() << '-' << counter++ << '-' << rd();
    fs::path candidate = fs::temp_directory_path() / name.str();
    // False means the name is already taken, so the loop tries another; other failures throw and
    // end it.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
}

TempFolder::~TempFolder() {
  // The error_code overloads keep file system errors from throwing out of the destructor.
  std::error_code ec;
  // Read-only folders made by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Runs before increment steps down into the entry, so a locked folder can be opened in time.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

fs::path TempFolder::WriteFile(const std::string& relative, std::string_view bytes) const {
  fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

std::string TempFolder::ReadFile(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
  fs::current_path(folder);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(rlim_t bytes) {
  // With the signal ignored, a write past the limit fails with an error instead of ending the
  // process.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &previous_);
  rlimit limited = previous_;
  // Lowers the soft limit and keeps the hard one, so the destructor may raise it again without
  // privileges.
  limited.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &limited);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  // The limit goes back first, so no write can meet it with the old handler in place.
  setrlimit(RLIMIT_FSIZE, &previous_);
  std::signal(SIGXFSZ, previousHandler_);
}
