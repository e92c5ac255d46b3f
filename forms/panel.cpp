/*
 * Provides a framed panel that can hold other controls and a picture area filled from a file or
 * from raw pixels. Each constructor hands a new Qt widget to Control, and the methods reach it
 * again by a cast to the type created there.
 */
#include "forms/panel.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <utility>

#include "forms/qt_parts.h"

namespace forms {

namespace {
QFrame* FrameWidget(const Control& control) { return static_cast<QFrame*>(control.Widget()); }
QLabel* PictureWidget(const Control& control) { return static_cast<QLabel*>(control.Widget()); }
}  // namespace

Panel::Panel(Container& parent, std::string name)
    : Control(parent, std::move(name), new QFrame(parent.ClientWidget())) {
  // Controls placed on the panel belong to the same form as the panel itself.
  InitContainer(Widget(), &OwnerForm());
  SetBevel(PanelBevel::Raised);
}

void Panel::SetBevel(PanelBevel bevel) {
  QFrame* frame = FrameWidget(*this);
  switch (bevel) {
    case PanelBevel::None:
      frame->setFrameStyle(QFrame::NoFrame);
      break;
    case PanelBevel::Raised:
      frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case PanelBevel::Lowered:
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      break;
  }
}

void Panel::SetBackgroundColour(Colour colour) {
  QFrame* frame = FrameWidget(*this);
  QPalette palette = frame->palette();
  palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
  frame->setPalette(palette);
  // Without this the frame would not paint the new background colour.
  frame->setAutoFillBackground(true);
}

Image::Image(Container& parent, std::string name) : Control(parent, std::move(name), new QLabel(parent.ClientWidget())) {
  PictureWidget(*this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool Image::LoadPicture(const std::filesystem::path& path) {
  const std::string& native = path.native();
  QPixmap picture;
  // A failed load returns before the label is touched, so the earlier picture stays.
  if (!picture.load(QFile::decodeName(QByteArray(native.data(), static_cast<qsizetype>(native.size()))))) return false;
  PictureWidget(*this)->setPixmap(picture);
  return true;
}

void Image::SetPicture(int width, int height, const std::vector<std::uint32_t>& pixels) {
  // The sizes are widened before multiplying, since 70000 by 70000 would overflow an int. Too few
  // pixels clear the picture; extra ones are ignored.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    PictureWidget(*this)->clear();
    return;
  }
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Pixels run row by row: at width 4, x 1 and y 2 read element 9. Format_RGB32 wants the top
    // byte full, so 0x00336699 is stored as 0xFF336699.
    for (int x = 0; x < width; ++x) row[x] = 0xFF000000u | pixels[static_cast<std::size_t>(y) * width + x];
  }
  PictureWidget(*this)->setPixmap(QPixmap::fromImage(image));
}

bool Image::HasPicture() const { return !PictureWidget(*this)->pixmap().isNull(); }

// Stretching fills the label without keeping the picture's proportions.
void Image::SetStretch(bool stretch) { PictureWidget(*this)->setScaledContents(stretch); }

}  // namespace forms
