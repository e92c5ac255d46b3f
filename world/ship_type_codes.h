/*
 * Gives the ship types the numbers 1 to 48 without gaps, leaving 0 to match no type, and singles
 * out the barges among them.
 */
#pragma once

#include <cstdint>

// Ship types (ShipClass.type).
enum ShipTypeCode : int16_t {
  // These values are compared with the numbers held in ShipClass.type, so renumbering one changes
  // which classes it matches.
  SHIP_CV = 1,
  SHIP_CVL = 2,
  SHIP_CVE = 3,
  SHIP_BB = 4,
  SHIP_BC = 5,
  SHIP_CA = 6,
  SHIP_CL = 7,
  SHIP_CLAA = 8,
  SHIP_CS = 9,
  SHIP_DD = 10,
  SHIP_TB = 11,
  SHIP_APD = 12,
  SHIP_SS = 13,
  SHIP_ML = 14,
  SHIP_MSW = 15,
  SHIP_AV = 16,
  SHIP_DM = 17,
  SHIP_DMS = 18,
  SHIP_AO = 19,
  SHIP_AP = 20,
  SHIP_PC = 21,
  SHIP_PG = 22,
  SHIP_PT = 23,
  SHIP_AG = 24,
  SHIP_AK = 25,
  SHIP_LSD = 26,
  SHIP_LST = 27,
  SHIP_SC = 28,
  SHIP_LCI = 29,
  SHIP_TK = 30,
  SHIP_LCM = 31,
  SHIP_LCVP = 32,
  SHIP_LSV = 33,
  SHIP_LSM = 34,
  SHIP_LSM_R = 35,
  SHIP_LCI_G = 36,
  SHIP_LCI_M = 37,
  SHIP_LCI_R = 38,
  SHIP_LCS_L = 39,
  SHIP_AVD = 40,
  SHIP_AS = 41,
  SHIP_AD = 42,
  SHIP_AR = 43,
  SHIP_AGC = 44,
  SHIP_AE = 45,
  SHIP_AGP = 46,
  SHIP_MLE = 47,
  SHIP_LCT = 48,
};

// Barges: the small craft that work a base's shore and never sail far.
inline bool IsBargeType(int16_t type) {
  // Just these four codes count; other landing types such as SHIP_LCI and SHIP_LSM give false.
  return type == SHIP_AG || type == SHIP_LCM || type == SHIP_LCVP || type == SHIP_LCT;
}
