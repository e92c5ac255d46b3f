/*
 * Pins the fixed airfield drives to a table written out by hand and checks how many of their
 * airfields are in use as the campaign changes. The first test looks up each row's drive by name
 * and compares it field by field, turning the id lists from text into numbers. The later tests set
 * the date, a headquarters plan and the holders of two bases, then ask for the airfields in use. A
 * change to a drive's definition therefore has to be made in the table here as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "ai/planning/airfield_drive_definitions.h"
#include "tests/support/world_builder.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"

namespace {

// Each fixed drive as the plans define it. The lists are written as the drive tables
// give them: ids in order, and "id:index" for the listed drives' pairs.
struct ExpectedDrive {
  const char* name;
  // Decides how the row is to be read: the meaning of lead and the layout of groups and engineers
  // differ between the shapes.
  DriveShape shape;
  // In each row this equals the number in the drive's name, such as 103 for RunDrive103B.
  int16_t hq;
  // 0 where the drive has no such unit, as in all the listed rows.
  int16_t airHqUnit;
  // In the rotating rows this is a small number from 0 to 7. In the single-unit rows it is a group
  // id that also stands in the row's own groups, such as 270 in RunDrive4A.
  int16_t lead;
  // How many airfields are in use once the drive's condition holds. It can be the smaller of the
  // two counts: RunDrive75B has 14 here and 17 in countElse.
  int16_t countIf;
  // The count while the condition does not hold. Rows with the same number in both fields have a
  // fixed count, which may be below the length of the list.
  int16_t countElse;
  // The order matters, because the comparison is made element by element and the listed rows refer
  // to positions. An id may appear twice, as 502 does in RunDrive23A.
  const char* airfields;
  // Plain ids, except in the listed rows, where each id is followed by an index. That index stays
  // below the number of airfields in the row: RunDrive20A has 13 airfields and indexes from 0 to
  // 12.
  const char* groups;
  // Follows the same layout as groups, so the listed rows hold pairs here too.
  const char* engineers;
  // Plain ids in every shape, the listed rows included. A lone 0 stands for no support unit.
  const char* supports;
};

// Rows are matched by name, so their order is free, but each name must be unique and the number of
// rows must equal the number of definitions.
const ExpectedDrive EXPECTED[] = {
    {"RunDrive20C", DriveShape::ROTATING, 20, 89, 4, 12, 12,
     "370 367 366 357 345 344 658 663 664 666 672 674",
     "127 128 129 130 87 89 84 76 82 78 75 92 100 101",
     "1526 1877", "1311 1312"},
    {"RunDrive103B", DriveShape::ROTATING, 103, 0, 3, 13, 7,
     "817 812 802 780 789 788 750 749 746 742 728 725 723",
     "1453 1454 1455 1670 1671 1672 1673 1680 1681 1682 1653 1654 1655 1656 1657 1675 1676 1677 1678 1642 1643 1644 1645",
     "2765 2767", "2886 2924 2953 2954 2983 2968"},
    {"RunDrive103C", DriveShape::ROTATING, 103, 0, 3, 13, 7,
     "817 812 802 780 789 788 750 749 746 742 728 725 723",
     "1638 1446 1639 1443 1444 1658 1659 1660 1661 1662 1663 1666 1667 1668 1646 1647 1648 1649 1651 1650",
     "2766 2768", "2898 2944 2945 2965 2966 2992"},
    {"RunDrive103A", DriveShape::ROTATING, 103, 139, 1, 22, 22,
     "817 812 802 780 789 788 750 749 746 742 728 725 723 590 592 594 582 550 601 602 608 639",
     "1541 1434 1435 1492 1439 1552 1521 1551 1558",
     "2791 2792 2793 2794", "2868 2916 2949 3037"},
    {"RunDrive104A", DriveShape::ROTATING, 104, 135, 3, 16, 5,
     "767 769 770 738 711 710 712 707 705 704 698 590 591 609 628 617",
     "1526 1524 1497 1508 1506 1517 1522 1499 1500 1498 1503 1504 1597 1514 1601 1554",
     "2775 2777", "2699 3001 3028"},
    {"RunDrive104B", DriveShape::ROTATING, 104, 0, 3, 15, 4,
     "767 769 770 738 711 712 707 705 704 698 590 591 609 628 617",
     "1539 1544 1592 1532 1533 1557 1562 1535 1536 1550 1584 1553 1555",
     "2776 2778", "2867 3000 3061"},
    {"RunDrive102A", DriveShape::ROTATING, 102, 136, 0, 18, 18,
     "844 839 846 831 822 821 808 694 693 681 677 664 665 666 671 669 659 652",
     "1548 1473 1615 1575 1622 1623 1625 1627 1612 1613 1566 1520 1603 1585 1590",
     "2781 2782 2783 2784", "2688 3117 2930 2939 2984 2994 2995 2998 2999"},
    {"RunDrive102C", DriveShape::ROTATING, 102, 141, 0, 14, 14,
     "844 839 846 831 822 821 808 694 693 681 677 664 665 666",
     "1598 1599 1614 1410 1604 1486 1605 1616 1576 1577 1578 1579 1610 1617 1600 1606 1618 1621 1608",
     "2802 2803 2804", "3245 3178 3118"},
    {"RunDrive101A", DriveShape::ROTATING, 101, 138, 1, 13, 13,
     "854 853 891 892 869 855 856 858 860 863 865 866 867",
     "1480 1462 1458 1516 1543 1459",
     "2787 2788", "2749 2866 2900 2907 2915 2925 2926 2941 2946 2947 2955 2967 2969 2970 2971 2985 2986 2987 3055 3048 3025 3026 3027 3243"},
    {"RunDrive105B", DriveShape::ROTATING, 105, 140, 2, 13, 13,
     "473 471 462 468 466 457 454 414 407 413 412 411 387",
     "1573 1594 1518 1072 1073 1074 1075 1076 1066 1067 1068 1069 1070 1071 1511 1560 1471 1561 1546",
     "2796 2797 2798 2799", "3130"},
    {"RunDrive105A", DriveShape::ROTATING, 105, 137, 5, 9, 9,
     "473 471 462 468 466 457 459 454 450",
     "1582 1591 1563 1587 1588 1568 1569 1570 1571 1502 1472 1530 1538 1596 1586 1512 1580",
     "2806 2807 2808 2809 2801", "2917 3058 3059"},
    {"RunDrive105C", DriveShape::ROTATING, 105, 143, 2, 7, 7,
     "473 471 462 468 477 466 453",
     "1314 1336 1333 1331 1330 1309 1335 1306 1341 1336 1325 1318 1344 1348 1298 1299 1320 1311 1300 1301 1302 1303",
     "2812 2814", "2861 2887"},
    {"RunDrive105F", DriveShape::ROTATING, 105, 145, 7, 6, 6,
     "502 497 442 445 447 457",
     "1175 1190 1172 1186 1179 1182 1185 1173 1174 1176 1193 1169 1170 1171 1189",
     "2814 2815 2827", "2887 2909"},
    {"RunDrive105D", DriveShape::ROTATING, 105, 146, 2, 10, 10,
     "473 471 462 468 477 466 457 456 449 445",
     "1314 1376 1363 1383 1361 1356 1340 1338 1369 1163 1371 1366 1310 1317 1342 1358",
     "2815 2816 2818", "2909 2973 3167"},
    {"RunDrive105E", DriveShape::ROTATING, 105, 148, 2, 7, 7,
     "473 471 462 468 477 466 457",
     "1374 1401 1309 1335 1341 1325 1359 1379 1385 1352 1372",
     "2817", "3193"},
    {"RunDrive104C", DriveShape::ROTATING, 104, 151, 7, 13, 13,
     "764 766 767 768 769 770 771 738 711 710 707 706 704",
     "1247 1248 1228 1229 1246 1249 1250 1218 1242 1243 1244 1245 1262 1263 1264 1224 1252 1253 1254 1255 1257 1258 1259 1260 1261 1265",
     "2820 2821", "2957 2962 2922 2923 2982"},
    {"RunDrive128C", DriveShape::ROTATING, 128, 153, 3, 5, 5,
     "878 333 248 253 373",
     "1002 1003 1004 1042 1045 1055 1048 1035 1046 1019 1037 1054 1052 1026 1027 1058 1009",
     "2199", "2180"},
    {"RunDrive128B", DriveShape::ROTATING, 128, 152, 1, 9, 9,
     "878 874 245 250 367 249 247 366 369",
     "1006 1047 1025 1040 1053 1051 1022 1049 1056 1008 1011",
     "2208", "2214"},
    {"RunDrive128A", DriveShape::ROTATING, 128, 150, 1, 12, 12,
     "880 879 881 871 355 359 367 247 366 358 357 356",
     "1005 1043 1044 1057 1038 1039 1023 1028 1029 1010 1012 1013",
     "2229", "2228"},
    {"RunDrive4A", DriveShape::SINGLE_UNIT, 4, 44, 270, 8, 8,
     "346 652 362 617 612 601 550 549",
     "270 356 237 248 382 383 384 277 362 401 402 404 403",
     "1506", "1098"},
    {"RunDrive20B", DriveShape::SINGLE_UNIT, 20, 50, 408, 8, 8,
     "342 658 659 664 666 674 677 681",
     "408 414 415 416 417 418 426 427 411 412 413 374 375 387 388 392 405 406 389 390 437 436",
     "1512", "1104"},
    {"RunDrive69A", DriveShape::SINGLE_UNIT, 69, 39, 226, 13, 13,
     "346 652 364 641 526 528 529 553 532 540 544 574 573",
     "224 225 237 228 230 226 235 220 221 222 223 232",
     "1501", "1094"},
    {"RunDrive27A", DriveShape::SINGLE_UNIT, 27, 39, 226, 10, 10,
     "346 652 362 612 601 550 573 669 674 714 710 711",
     "224 225 237 228 230 226 235 220 221 222 223 232",
     "1501", "1094"},
    {"RunDrive27B", DriveShape::SINGLE_UNIT, 27, 39, 226, 12, 12,
     "346 652 362 612 601 550 573 669 674 664 659 658",
     "224 225 237 228 230 226 235 220 221 222 223 232",
     "1501", "1094"},
    {"RunDrive23A", DriveShape::SINGLE_UNIT, 23, 40, 249, 13, 11,
     "346 652 364 424 432 522 511 534 502 443 445 442 502",
     "243 244 246 247 248 249 251 252 253",
     "1502", "1095"},
    {"RunDrive69B", DriveShape::SINGLE_UNIT, 69, 41, 263, 15, 15,
     "346 652 362 612 601 550 549 544 540 574 573 669 674 714 710",
     "257 258 263 259 260 261 262",
     "1503", "1096"},
    {"RunDrive69C", DriveShape::SINGLE_UNIT, 69, 41, 263, 16, 16,
     "346 652 362 612 601 550 573 669 674 714 741 743 744 746 750 788",
     "263 257 258 302 303 259 260 261 262",
     "1503", "1096"},
    {"RunDrive75A", DriveShape::SINGLE_UNIT, 75, 0, 39, 13, 13,
     "346 652 361 364 421 424 431 437 490 493 497 500 502",
     "4 6 7 39 5 8 9",
     "1529", "0"},
    {"RunDrive75B", DriveShape::SINGLE_UNIT, 75, 90, 18, 14, 17,
     "346 652 361 364 421 424 431 432 436 493 502 497 490 484 443 445 447",
     "12 13 24 18 20 21 22 14 15 16 17",
     "1534", "1421"},
    {"RunDrive23B", DriveShape::SINGLE_UNIT, 23, 0, 41, 12, 12,
     "346 652 361 364 421 424 431 437 497 501 502 511",
     "27 38 30 40 41 28 34 36 31",
     "1536", "1422"},
    {"RunDrive69D", DriveShape::SINGLE_UNIT, 69, 92, 70, 16, 17,
     "346 652 361 364 621 616 615 614 612 602 641 526 527 529 544 549 553",
     "48 49 54 66 68 64 69 70 53 58 56 50 51 59 60 61 62",
     "1527", "1427"},
    {"RunDrive11A", DriveShape::SINGLE_UNIT, 11, 87, 128, 14, 14,
     "346 652 361 364 621 612 601 550 573 588 591 590 700 706",
     "128 89 181 177 178 148 167 125 141 189 75 180 155 193 187 191 179",
     "1525", "1428"},
    {"RunDrive107A", DriveShape::SINGLE_UNIT, 107, 0, 1425, 6, 6,
     "614 602 550 573 756 549",
     "1410 1413 1425 1428 1416 1408 1409 1419 1422",
     "2828", "2649"},
    {"RunDrive107B", DriveShape::SINGLE_UNIT, 107, 0, 1124, 4, 4,
     "534 533 532 511",
     "1108 1111 1097 1114 1120 1121 1122 1094 1128 1124 1127 1141 1144 1093 1154 1147 1129",
     "2775", "0"},
    {"RunDrive107C", DriveShape::SINGLE_UNIT, 107, 0, 1123, 6, 6,
     "537 540 529 528 544 549",
     "1102 1138 1117 1099 1086 1105 1098 1114 1081 1090 1085 1132 1201 1204 1123 1136 1137 1089 1084 1080 1150 1133 1151",
     "2776", "0"},
    {"RunDrive109A", DriveShape::SINGLE_UNIT, 109, 0, 1175, 6, 6,
     "532 511 502 501 497 495",
     "1182 1185 1172 1186 1179 1175 1173 1174 1176 1189 1169 1170 1171 1190 1193",
     "2827", "0"},
    {"RunDrive2A", DriveShape::LISTED, 2, 0, 0, 20, 20,
     "549 550 601 612 617 362 652 346 339 345 340 218 344 343 217 342 348 229 349 351",
     "160:15 89:12 24:15 54:18 30:8 13:8 183:8 82:19 147:16 6:18 81:9 115:9 150:15 164:15 204:15 20:14 34:14 210:12 211:12 171:12 141:13 201:13 202:14 200:10 109:10 153:10 195:11 197:11 5:10 175:12 209:14 138:15",
     "1427:15", "1526 1530 1533"},
    {"RunDrive20A", DriveShape::LISTED, 20, 0, 407, 13, 13,
     "657 658 659 663 666 669 672 674 688 677 681 685 692",
     "407:2 231:10 268:9 269:7 272:6 233:12 279:11 280:8 283:5 284:4 287:3 357:2 365:1 366:0 372:4 373:3 399:1 455:0 456:2",
     "1104:2", "1512"},
    {"RunDrive4B", DriveShape::LISTED, 4, 0, 66, 16, 17,
     "346 652 361 364 621 616 617 614 612 602 641 526 527 529 544 549 553",
     "68:3 64:4 69:3 70:4 54:6 13:3 7:6 49:6 167:6 34:3 149:6 214:6 151:3 163:3 53:9 170:7 172:3 144:7 173:7 209:6 138:6 113:6 5:15 154:6 158:6 169:7",
     "1427:8", "1527"},
    {"RunDrive103D", DriveShape::LISTED, 103, 0, 1541, 7, 7,
     "817 812 802 780 789 788 750",
     "1541:5 1434:5 1435:5 1492:3 1439:3 1552:5 1521:6 1551:5 1558:6",
     "2868:3 2916:2 2949:5 3037:6", "2791 2792 2793 2794"},
    {"RunDrive102B", DriveShape::LISTED, 102, 0, 0, 14, 14,
     "844 839 846 831 822 821 808 694 693 681 677 664 665 666",
     "1618:12 1576:11 1577:11 1578:11 1579:11 1598:12 1599:12 1600:12 1606:12 1621:12 1410:13 1604:13 1486:13 1605:13 1614:13 1616:13 1610:13 1617:13 1608:13 2226:11 2229:12 2237:13 2265:11",
     "3245:11 3178:12 3118:13 3224:11 3227:12 3232:13 3131:11 3143:11 3140:11 3144:12 3160:12 3161:12 3133:13 3165:13 3134:13", "2802 2803 2804"},
    {"RunDrive105G", DriveShape::LISTED, 105, 0, 0, 6, 6,
     "473 471 462 468 477 476",
     "1328:5 1346:3 1305:4 1339:4 1345:4 1323:4 1166:4",
     "2437:1 2869:4", "2813"},
};

// Turns a table string into one flat list of numbers. A pair keeps its order, so "407:2 231:10"
// becomes 407, 2, 231, 10, the form in which the definitions are compared.
std::vector<int16_t> Ids(const char* text) {
  std::string spaced(text);
  for (char& c : spaced) {
    if (c == ':') c = ' ';
  }
  std::istringstream in(spaced);
  std::vector<int16_t> ids;
  // Reading stops at the end of the text or at the first thing that is not a number. A stray
  // character in a row would thus shorten the list and show up as a mismatch.
  for (int id = 0; in >> id;) ids.push_back(static_cast<int16_t>(id));
  return ids;
}

// std::span has no equality operator, so the definition's list is copied into a vector that
// EXPECT_EQ can compare and print.
std::vector<int16_t> Ids(std::span<const int16_t> list) { return {list.begin(), list.end()}; }

TEST(AirfieldDriveDefinitionsTest, EveryFixedDriveHoldsItsTableRow) {
  // Catches a definition added without a row, which the loop below could not notice because it
  // visits only the names in the table.
  ASSERT_EQ(AirfieldDriveDefinitions().size(), std::size(EXPECTED));
  for (const ExpectedDrive& row : EXPECTED) {
    SCOPED_TRACE(row.name);
    const AirfieldDriveDefinition* drive = FindAirfieldDriveDefinition(row.name);
    // Stops the whole test, since the lines below read through the pointer.
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->shape, row.shape);
    EXPECT_EQ(drive->hq, row.hq);
    EXPECT_EQ(drive->airHqUnit, row.airHqUnit);
    EXPECT_EQ(drive->lead, row.lead);
    EXPECT_EQ(drive->countIf, row.countIf);
    EXPECT_EQ(drive->countElse, row.countElse);
    EXPECT_EQ(Ids(drive->airfields), Ids(row.airfields));
    EXPECT_EQ(Ids(drive->groups), Ids(row.groups));
    EXPECT_EQ(Ids(drive->engineers), Ids(row.engineers));
    const std::vector<int16_t> supports = Ids(row.supports);
    // A definition may say "none" with an empty list or with a single 0, and both are accepted.
    // Any other list has to match exactly.
    if (supports == std::vector<int16_t>{0}) {
      EXPECT_TRUE(drive->supports.empty() || Ids(drive->supports) == supports) << "no support unit";
    } else {
      EXPECT_EQ(Ids(drive->supports), supports);
    }
  }
}

// Sets up the state in which the conditions tested below do not hold: December 1942, with bases
// 502 and 540 in Japanese hands. It builds on the bare world reset and not on the air fixture of
// the neighbouring tests.
class AirfieldDriveConditionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorld();
    SetCampaignDate(12, 42);
    PlaceBase(502, 40, 40, SIDE_JAPANESE);
    PlaceBase(540, 44, 40, SIDE_JAPANESE);
  }
  // The plan table is global, and the state of 2 set by one test would otherwise stay behind for
  // those that follow.
  void TearDown() override { gHqPlans[5].state = 0; }

  // Gives just the number of airfields in use. The name must be that of a fixed drive, because the
  // result of the lookup is dereferenced without a check.
  static size_t InUse(const char* name) { return DriveAirfieldsInUse(*FindAirfieldDriveDefinition(name)).size(); }
};

TEST_F(AirfieldDriveConditionsTest, DrivesGrowWhenTheirConditionComesTrue) {
  // These first counts are the countElse values of the rows, such as 7 for RunDrive103B, whose
  // list holds 13 airfields.
  EXPECT_EQ(InUse("RunDrive103B"), 7u);
  EXPECT_EQ(InUse("RunDrive104A"), 5u);
  EXPECT_EQ(InUse("RunDrive23A"), 11u);
  EXPECT_EQ(InUse("RunDrive75B"), 17u);
  EXPECT_EQ(InUse("RunDrive4B"), 17u);
  // Both counts of this row are 10 while its list has 12 airfields, so the last two stay out
  // whatever the campaign does.
  EXPECT_EQ(InUse("RunDrive27A"), 10u) << "a fixed count below the list's length";

  // The date, the plan and both bases change together, before any drive is asked again. The checks
  // below show that each drive switched its count, but not which of the changes made it do so.
  SetCampaignDate(1, 43);
  gHqPlans[5].state = 2;
  gLocations[502].side = SIDE_ALLIED;
  gLocations[540].side = SIDE_ALLIED;
  // From here on the countIf values are expected: RunDrive103B goes from 7 to 13 and RunDrive104A
  // from 5 to 16.
  EXPECT_EQ(InUse("RunDrive103B"), 13u);
  EXPECT_EQ(InUse("RunDrive104A"), 16u);
  EXPECT_EQ(InUse("RunDrive23A"), 13u);
  // For this drive and the two after it the condition lowers the count: 17 airfields become 14
  // here and 16 in the others.
  EXPECT_EQ(InUse("RunDrive75B"), 14u);
  EXPECT_EQ(InUse("RunDrive69D"), 16u);
  EXPECT_EQ(InUse("RunDrive4B"), 16u);
}

// This drive keeps 13 airfields in each case but swaps three of them. While side 1 holds base 502
// and the air balance there is at least -300, the tenth to twelfth are 493, 497 and 500; otherwise
// they are 495, 498 and 501. The list in use is therefore not always a leading part of the one in
// the table.
TEST_F(AirfieldDriveConditionsTest, TheForwardAirfieldsOfDrive75AFollowTheHoldOnBase502) {
  struct Case {
    const char* what;
    int16_t side;
    int16_t airBalance;
    const char* airfields;
  };
  // The first two cases sit on either side of the limit, -300 and -301. The third has a balance
  // well above it, so only the holder of the base can bring about the other list.
  const Case cases[] = {
      {"held by side 1 with the air contested", SIDE_ALLIED, -300, "346 652 361 364 421 424 431 437 490 493 497 500 502"},
      {"held by side 1 with the air lost", SIDE_ALLIED, -301, "346 652 361 364 421 424 431 437 490 495 498 501 502"},
      {"held by side 0", SIDE_JAPANESE, 0, "346 652 361 364 421 424 431 437 490 495 498 501 502"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both values are set in every pass, so no case depends on the one before it or on the holder
    // chosen in SetUp.
    gLocations[502].side = c.side;
    gLocations[502].airBalance = c.airBalance;
    // Compares the ids and their order and not just the count, which is 13 in all three cases and
    // would hide the swap.
    EXPECT_EQ(Ids(DriveAirfieldsInUse(*FindAirfieldDriveDefinition("RunDrive75A"))), Ids(c.airfields));
  }
}

}  // namespace
