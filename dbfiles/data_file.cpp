/*
 * Builds the file names of a scenario slot and the caption for file errors; both name builders
 * turn a negative slot into an empty string before any digits are formatted.
 */
#include "dbfiles/data_file.h"

#include <cstdio>

namespace {

// At least three digits with leading zeros: 7 gives "007", 123 "123", 1000 "1000".
std::string SlotDigits(int slot) {
  // Fits every 32-bit int, at most 11 characters plus the NUL.
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", slot);
  return digits;
}

}  // namespace

std::string SlotFileName(DataFile file, int slot) {
  if (slot < 0) return {};
  return std::string(InfoOf(file).prefix) + SlotDigits(slot) + ".dat";
}

std::string SlotCommentFileName(int slot) {
  if (slot < 0) return {};
  return "scn" + SlotDigits(slot) + ".cmt";
}

std::string FileErrorCaption(int code) { return "File Error [" + std::to_string(code) + "]"; }
