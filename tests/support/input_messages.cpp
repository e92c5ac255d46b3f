/*
 * Sets the type, position and value of a new message and returns it.
 */
#include "tests/support/input_messages.h"

PlatformMessage MakeInputMessage(PlatformMessageType type, int32_t x, int32_t y, int32_t value) {
  PlatformMessage m;
  m.type = type;
  m.x = x;
  m.y = y;
  m.value = value;
  return m;
}
