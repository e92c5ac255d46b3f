#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

// Naval tests run on an open-sea map with a few bases and task forces: the world is
// reset, the date moved off the opening day, and every hex is sea unless a test lays
// land with HexMapBuilder.
class NavalTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // Ship classes defined by SetUp.
  static constexpr int16_t DESTROYER = 1;     // DD, cruise 18, full 35
  static constexpr int16_t TRANSPORT = 2;     // AP, cruise 10, full 14, capacity 100
  static constexpr int16_t CARRIER = 3;       // CV, cruise 6, full 30
  static constexpr int16_t CARGO_SHIP = 4;    // AK, cruise 10, endurance 1800

  // A task force of the side at (x, y) made of new ships of the class (ids from
  // firstShip), at sea: undocked, with its endurance worked out.
  static int16_t SeaTaskForce(int16_t side, int16_t x, int16_t y, int16_t classId,
                              int16_t firstShip, int count);
  // Closes all six hexsides of (x, y) to ships.
  static void SealHex(int x, int y);
};

// True when the unit is bound to the task force, or a ship of it carries a fragment of
// the unit (a unit that went aboard whole leaves only its fragments behind).
bool IsUnitAboard(int16_t unit, int16_t taskForce);
