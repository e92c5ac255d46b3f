#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/screens/screen_test_kit.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/world_builder.h"
#include "world/game_sides.h"
#include "world/location.h"
#include "world/selection.h"
#include "world/ship.h"
#include "world/ship_type_codes.h"

// An Allied port with ship classes of the common types, for the modal naval screens.
class NavalScreenTest : public ::testing::Test {
 protected:
  static constexpr int16_t PORT = 700;
  static constexpr int16_t CV = 1, DD = 2, CA = 3, AP = 4, AK = 5, SS = 6, CVE = 7;
  static constexpr int16_t DEPTH_CHARGE = 50;

  static uint32_t Grey(int32_t, int32_t) { return 0x707070; }

  void SetUp() override {
    kit_ = std::make_unique<ScreenTestKit>(Grey);
    BuildPort();
  }
  // The world anew: the side settings, the classes and the empty port.
  static void BuildPort() {
    ResetWorld();
    gAiActingSide = SIDE_ALLIED;
    gViewingSide = SIDE_ALLIED;
    gComputerSide = SIDE_JAPANESE;
    DefineShipClass(CV, SHIP_CV, 25, 32);
    DefineShipClass(DD, SHIP_DD, 20, 35);
    DefineShipClass(CA, SHIP_CA, 20, 33);
    DefineShipClass(AP, SHIP_AP, 10, 14, 6000, 1000, 1000);
    DefineShipClass(AK, SHIP_AK, 10, 14, 6000, 1000, 1000);
    DefineShipClass(SS, SHIP_SS, 10, 20);
    DefineShipClass(CVE, SHIP_CVE, 15, 18);
    DefineDevice(DEPTH_CHARGE, 20, 1);
    PlaceBase(PORT, 40, 40, SIDE_ALLIED);
  }
  void TearDown() override {
    gExitAllWindows = 0;
    gSelectedTaskForce = 0;
    gPanelTaskForce = 0;
    kit_.reset();
  }
  // US Navy ships of a class at the port, ids from first on.
  static void AddShips(int16_t first, int16_t count, int16_t classId) {
    for (int16_t id = first; id < first + count; ++id) AddShip(id, classId, PORT).nationality = 4;
  }
  ScreenDriver& Driver() { return kit_->Driver(); }

  std::unique_ptr<ScreenTestKit> kit_;
  NoticeRecorder notices_;
};
