// Arbitrary bytes as a slot comment file "scnNNN.cmt", read the ways the editors'
// Load and Save-as dialogs read it and shown in their slot lists.
//
// The first byte's lowest bit writes the name in capitals; the rest is the file.
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "dbfiles/data_file.h"
#include "edcommon/slot_comment.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"

namespace {
constexpr int SLOT = 26;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static const TempFolder folder;
  static const std::string name = SlotCommentFileName(SLOT);
  static const std::string capitals = InCapitals(name);
  if (size == 0) return 0;
  std::error_code error;
  std::filesystem::remove(folder.Path() / name, error);
  std::filesystem::remove(folder.Path() / capitals, error);
  WriteFuzzFile(folder.Path() / ((data[0] & 1) ? capitals : name), FuzzBytes(data + 1, size - 1));

  for (CommentLineEnds lineEnds : {CommentLineEnds::JOINED, CommentLineEnds::AS_READ}) {
    ReadSlotCommentLine(folder.Path(), SLOT, lineEnds);
    SlotListLines(ReadSlotComments(folder.Path(), lineEnds));
  }
  return 0;
}
