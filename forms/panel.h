#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

enum class PanelBevel { None, Raised, Lowered };

// A panel holds controls of its own; hiding or disabling it hides or disables them.
// A click on its background raises its click event.
class Panel : public Control, public Container {
 public:
  Panel(Container& parent, std::string name);
  void SetBevel(PanelBevel bevel);
  void SetBackgroundColour(Colour colour);
};

// A picture, drawn at its own size or stretched over the control.
class Image : public Control {
 public:
  Image(Container& parent, std::string name);
  // Reads a picture file (PNG, BMP, ...); false when it cannot be read.
  bool LoadPicture(const std::filesystem::path& path);
  // Takes 0xRRGGBB pixels, row by row.
  void SetPicture(int width, int height, const std::vector<std::uint32_t>& pixels);
  bool HasPicture() const;
  void SetStretch(bool stretch);
};

}  // namespace forms
