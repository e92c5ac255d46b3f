#include "shell/screen_notices.h"

ScreenNotices& GetScreenNotices() {
  static ScreenNotices notices;
  return notices;
}
