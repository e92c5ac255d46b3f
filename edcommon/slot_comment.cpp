#include "edcommon/slot_comment.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "dbfiles/data_file.h"
#include "dbfiles/scenario_slot.h"

std::string CutText(const std::string& text, std::size_t length) {
  std::string cut = text.substr(0, text.find('\0'));
  if (cut.size() > length) cut.resize(length);
  return cut;
}

std::optional<std::string> ReadSlotCommentLine(const std::filesystem::path& folder, int slot, CommentLineEnds lineEnds) {
  if (slot < 0) return std::nullopt;
  std::ifstream file(FindFileIgnoringCase(SlotCommentPath(folder, slot)), std::ios::binary);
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

std::vector<std::string> ReadSlotComments(const std::filesystem::path& folder, CommentLineEnds lineEnds) {
  std::vector<std::string> comments;
  comments.reserve(MAX_SLOT + 1);
  for (int slot = 0; slot <= MAX_SLOT; ++slot) {
    comments.push_back(ReadSlotCommentLine(folder, slot, lineEnds).value_or(NO_SLOT_COMMENT));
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
