#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The slot comment file "scnNNN.cmt": one line describing the slot.

// How a reader treats a carriage return before a line feed: the Load dialog reads
// the pair as one line end, the Save-as dialog keeps both characters.
enum class CommentLineEnds { JOINED, AS_READ };

// The most of a comment's first line that the slot lists take, and what they show
// for a slot whose comment file cannot be opened.
inline constexpr int SLOT_COMMENT_LIST_LENGTH = 34;
inline constexpr const char* NO_SLOT_COMMENT = "none";

// The first line of a slot's comment file: at most 34 characters, ending after a
// line end when one comes first (the line end stays in the text), ending at a NUL
// byte. Nothing when the file cannot be opened; an empty file gives an empty text.
std::optional<std::string> ReadSlotCommentLine(const std::filesystem::path& folder, int slot, CommentLineEnds lineEnds);

// The comments of slots 0 to MAX_SLOT of a folder, "none" for each missing file.
std::vector<std::string> ReadSlotComments(const std::filesystem::path& folder, CommentLineEnds lineEnds);

// The lines of a slot list: an empty line for slot 0, then "NNN - comment" for
// slots 1 to MAX_SLOT, so that line n is slot n.
std::vector<std::string> SlotListLines(const std::vector<std::string>& comments);

// printf's "%.Ns" of a text: at most N characters, ending at a NUL.
std::string CutText(const std::string& text, std::size_t length);
