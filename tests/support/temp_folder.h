#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// A fresh folder below the system's temporary folder, removed with everything in it
// when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }
  // Writes a file below the folder (creating its parent folders) and returns its path.
  std::filesystem::path WriteFile(const std::string& relative, std::string_view bytes) const;
  std::string ReadFile(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

// Makes the working directory the given folder while the object lives.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& folder);
  ~ScopedWorkingDirectory();

 private:
  std::filesystem::path previous_;
};
