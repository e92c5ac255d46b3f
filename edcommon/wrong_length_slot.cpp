/*
 * Remembers which files of the loaded slot had the wrong length, so that a later save can ask
 * before replacing them. A load gathers its list through NoteWrongLength and hands it to Loaded,
 * which keeps it with the folder and slot number. AgreeToSave checks a planned save against that
 * list, and Saved strikes off what was written. A slot of -1 means nothing is remembered.
 */
#include "edcommon/wrong_length_slot.h"

#include <algorithm>
#include <system_error>

#include "forms/message_box.h"

namespace {

bool IsWritten(const WrongLengthFile& f, std::span<const DataFile> written) {
  return std::find(written.begin(), written.end(), f.file) != written.end();
}

// Takes pointers so that AgreeToSave can pass just the files a save touches.
std::string ListedFiles(const std::vector<const WrongLengthFile*>& files) {
  std::string text;
  for (const WrongLengthFile* file : files) text += "\n  " + file->text;
  return text;
}

}  // namespace

void NoteWrongLength(std::vector<WrongLengthFile>& files, DataFile file, int slot, const SlotReadResult& read) {
  const std::size_t size = InfoOf(file).fileSize;
  if (!read.WrongLength(size)) return;
  files.push_back({file, WrongLengthText(file, slot, read), read.length < size});
}

void WrongLengthSlot::Clear() {
  folder_.clear();
  slot_ = -1;
  files_.clear();
}

void WrongLengthSlot::Loaded(const std::filesystem::path& folder, int slot, std::vector<WrongLengthFile> files,
                             const forms::Form* owner) {
  // Cleared before the empty test, so a sound slot also drops what the previous one left behind.
  Clear();
  if (files.empty()) return;
  folder_ = folder;
  slot_ = slot;
  files_ = std::move(files);
  std::vector<const WrongLengthFile*> listed;
  for (const WrongLengthFile& f : files_) listed.push_back(&f);
  forms::ShowFormMessage(owner, "Wrong File Length",
                         "These files of the slot are not the length they should be:" + ListedFiles(listed) +
                             "\nWhat a short file lacks reads as " + words_.shortReadsAs +
                             "; what a long file holds beyond its length is left out.",
                         forms::MessageButtons::Ok, forms::MessageIcon::Warning);
}

// The slot number is tested first, so no folder is compared while nothing is remembered. Two
// spellings of one folder match, and a folder that cannot be examined gives false instead of
// throwing.
bool WrongLengthSlot::IsLoadedSlot(const std::filesystem::path& folder, int slot) const {
  std::error_code same;
  return slot_ >= 0 && slot_ == slot && std::filesystem::equivalent(folder_, folder, same);
}

bool WrongLengthSlot::AgreeToSave(const std::filesystem::path& folder, int slot, std::span<const DataFile> written,
                                  const forms::Form* owner) const {
  if (!IsLoadedSlot(folder, slot)) return true;
  std::vector<const WrongLengthFile*> listed;
  bool anyShort = false;
  bool anyLong = false;
  // Files this save does not write are passed over, so they neither appear in the question nor
  // affect its caption.
  for (const WrongLengthFile& f : files_) {
    if (!IsWritten(f, written)) continue;
    listed.push_back(&f);
    (f.isShort ? anyShort : anyLong) = true;
  }
  if (listed.empty()) return true;
  const char* caption = !anyLong   ? "Save Over A Short Slot"
                        : !anyShort ? "Save Over A Long Slot"
                                    : "Save Over A Slot Of The Wrong Length";
  const forms::MessageAnswer answer = forms::ShowFormMessage(
      owner, caption,
      "This slot was not read whole:" + ListedFiles(listed) + "\nSaving writes these files at their full length, with " +
          words_.shortWrittenAs +
          " where a file was short and without what lay beyond the length of a long one.\nSave anyway?",
      forms::MessageButtons::YesNo, forms::MessageIcon::Warning);
  return answer == forms::MessageAnswer::Yes;
}

void WrongLengthSlot::Saved(int slot, std::span<const DataFile> written) {
  if (slot != slot_) return;
  // Files left out of a partial save stay listed, and a later save that writes them asks again.
  std::erase_if(files_, [written](const WrongLengthFile& f) { return IsWritten(f, written); });
  if (files_.empty()) Clear();
}
