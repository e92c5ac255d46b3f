#pragma once
// The cells of a scroll list's rows, written column by column: added to the list at
// their column's x, or, while a table is fitted to its font, only measured. One routine
// writes a row for both, so the widths taken are those of the texts shown.
#include <cstdint>
#include <span>

#include "engine/button.h"
#include "engine/formatter.h"
#include "screens/hover_hints.h"

class ListCells {
 public:
  // Adding to the list: column c's text cells at x[c] from the list's left edge, its
  // buttons at left + x[c] (row buttons take a screen x).
  ListCells(int32_t list, int32_t left, std::span<const int32_t> x, ButtonCallback handler)
      : list_(list), left_(left), x_(x), handler_(handler) {}
  // Measuring: each text widens its column's entry of widest; nothing is added. The
  // row routine picks its cells' colours as it goes: the text colour it found is put
  // back when the measuring ends.
  explicit ListCells(std::span<int32_t> widest);
  ~ListCells();
  ListCells(const ListCells&) = delete;
  ListCells& operator=(const ListCells&) = delete;

  // The texts of the column are cut to end by end (from the list's left edge).
  void CutColumn(int32_t column, int32_t end) {
    cutColumn_ = column;
    cutEnd_ = end;
  }

  template <typename... Args>
  void Text(int32_t column, int32_t y, const char* format, const Args&... args) {
    char text[FORMAT_LIMIT];
    FormatString(text, format, args...);
    Add(column, y, text, 0);
  }
  template <typename... Args>
  void Button(int32_t column, int32_t code, int32_t y, const char* format, const Args&... args) {
    char text[FORMAT_LIMIT];
    FormatString(text, format, args...);
    Add(column, y, text, code);
  }
  // A hover hint goes with the list's buttons, not with a measuring pass.
  template <typename... Args>
  void Hint(int32_t code, const char* format, const Args&... args) const {
    if (widest_.empty()) AddHint(code, format, args...);
  }

 private:
  // A button when code is not 0.
  void Add(int32_t column, int32_t y, const char* text, int32_t code);

  int32_t list_ = 0;
  int32_t left_ = 0;
  std::span<const int32_t> x_;
  ButtonCallback handler_ = nullptr;
  std::span<int32_t> widest_;
  int32_t cutColumn_ = -1;
  int32_t cutEnd_ = 0;
  uint32_t ink_ = 0;
};
