#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "forms/forms.h"

namespace forms {

// What a person would find wrong with the form as it shows now, one line each (empty
// when nothing is): two showing controls that overlap (a control and a panel it lies
// on excepted), a control that reaches outside the panel it lies on or the form's
// client area, and a caption that its label, button or radio button cannot show whole
// in the control's font, and a pick list whose widest item its text field cannot show
// whole. A control that a filled panel drawn over it hides whole, as
// one page lies over another, is not looked at.
std::vector<std::string> LayoutFaults(const Form& form);

// Draws the form's client area into a PNG file; false when the file cannot be written.
bool GrabFormPicture(const Form& form, const std::filesystem::path& file);

}  // namespace forms
