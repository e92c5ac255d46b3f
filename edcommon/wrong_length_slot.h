#pragma once
// The files of the open slot that were not their full length when it was loaded: the
// load names them, and a save that writes any of them over must be agreed to.
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "dbfiles/scenario_slot.h"

namespace forms {
class Form;
}

// What an editor's images hold where a short file ended, in the words of the load's
// warning ("zeros") and of the save's question ("zeros").
struct WrongLengthWords {
  std::string shortReadsAs;
  std::string shortWrittenAs;
};

struct WrongLengthFile {
  DataFile file;
  std::string text;  // "zqa031.dat is 20,000 bytes long, not 32,500"
  bool isShort;
};

// Adds the file to the list when it was read at the wrong length.
void NoteWrongLength(std::vector<WrongLengthFile>& files, DataFile file, int slot, const SlotReadResult& read);

class WrongLengthSlot {
 public:
  explicit WrongLengthSlot(WrongLengthWords words) : words_(std::move(words)) {}
  // Forgets the slot.
  void Clear();
  // After a slot was loaded whole: remembers its wrong-length files and, when there are
  // any, names them in a warning owned by `owner`.
  void Loaded(const std::filesystem::path& folder, int slot, std::vector<WrongLengthFile> files,
              const forms::Form* owner);
  // Before a save of the files `written` into the slot: true when none of them was read
  // at the wrong length, or when the user agrees to write them at their full length.
  bool AgreeToSave(const std::filesystem::path& folder, int slot, std::span<const DataFile> written,
                   const forms::Form* owner) const;
  // After a save into the slot: what it wrote is whole now.
  void Saved(int slot, std::span<const DataFile> written);

 private:
  bool IsLoadedSlot(const std::filesystem::path& folder, int slot) const;

  WrongLengthWords words_;
  std::filesystem::path folder_;
  int slot_ = -1;
  std::vector<WrongLengthFile> files_;
};
