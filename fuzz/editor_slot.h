#pragma once
// The slot folder the editors' targets load from.
#include "forms/message_box.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/slot_chunks.h"

// The demo slot's folder, with the editors' file error boxes answered at once.
inline DemoSlotFolder& EditorSlotFolder() {
  [[maybe_unused]] static const bool inMemory = KeepTempFilesInMemory();
  static DemoSlotFolder folder("");
  forms::SetFormMessageHandler([](const forms::FormMessage&) { return forms::MessageAnswer::Ok; });
  return folder;
}
