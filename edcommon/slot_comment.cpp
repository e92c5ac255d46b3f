#include "edcommon/slot_comment.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "dbfiles/data_file.h"
#include "dbfiles/scenario_slot.h"

std::string CutText(const std::string& text, std::size_t length) {
  std::string cut = text.substr(0, text.find('\0'));
  if (cut.size() > length) cut.resize(length);
  return cut;
}

namespace {

std::optional<std::string> ReadCommentFile(const std::filesystem::path& path, CommentLineEnds lineEnds) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string line;
  char c = 0;
  while (line.size() < static_cast<std::size_t>(SLOT_COMMENT_LIST_LENGTH) && file.get(c)) {
    if (c == '\0') break;
    if (c == '\r' && lineEnds == CommentLineEnds::JOINED && file.peek() == '\n') {
      file.get(c);
    }
    line += c;
    if (c == '\n') break;
  }
  return line;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::optional<std::string> ReadSlotCommentLine(const std::filesystem::path& folder, int slot, CommentLineEnds lineEnds) {
  if (slot < 0) return std::nullopt;
  return ReadCommentFile(FindFileIgnoringCase(SlotCommentPath(folder, slot)), lineEnds);
}

std::vector<std::string> ReadSlotComments(const std::filesystem::path& folder, CommentLineEnds lineEnds) {
  // One pass over the folder finds every comment file whatever its letter case (the
  // exact name first, else the first in name order), instead of a search per slot.
  std::map<std::string, std::string> byLowerName;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::string name = entry->path().filename().string();
    std::string lower = name;
    for (char& c : lower) c = LowerAscii(c);
    auto [found, added] = byLowerName.emplace(lower, name);
    if (added || found->second == lower) continue;
    if (name == lower || name < found->second) found->second = name;
  }
  std::vector<std::string> comments;
  comments.reserve(MAX_SLOT + 1);
  for (int slot = 0; slot <= MAX_SLOT; ++slot) {
    auto found = byLowerName.find(SlotCommentFileName(slot));
    std::optional<std::string> comment;
    if (found != byLowerName.end()) comment = ReadCommentFile(folder / found->second, lineEnds);
    comments.push_back(comment.value_or(NO_SLOT_COMMENT));
  }
  return comments;
}

std::vector<std::string> SlotListLines(const std::vector<std::string>& comments) {
  std::vector<std::string> lines;
  lines.reserve(MAX_SLOT + 1);
  lines.emplace_back();
  char number[8];
  for (int slot = 1; slot <= MAX_SLOT; ++slot) {
    std::snprintf(number, sizeof number, "%.3d", slot);
    std::string comment = slot < static_cast<int>(comments.size()) ? comments[static_cast<std::size_t>(slot)] : "";
    lines.push_back(std::string(number) + " - " + CutText(comment, 35));
  }
  return lines;
}
