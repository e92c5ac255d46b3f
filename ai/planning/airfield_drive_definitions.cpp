/*
 * Turns fixed tables of airfields, air groups, engineers and supports into calls of the three
 * airfield drive routines. Each entry of DRIVES ties such lists to a headquarters, a drive shape
 * and a condition. A RunDrive function finds its entry by name, the condition is tested against
 * the current month, a plan state or the side holding a base to decide how much of the airfield
 * chain is used, and the shape picks the routine and how the lists are handed over. Nothing is
 * remembered here between runs, so one drive may get a longer or shorter chain as the campaign
 * changes. Two of the functions run another drive before their own.
 */
#include "ai/planning/airfield_drive_definitions.h"

#include <algorithm>
#include <cstring>

#include "ai/planning/airfield_drives.h"
#include "world/hq_plan.h"
#include "world/location.h"
#include "world/world_constants.h"
#include "world/world_queries.h"

namespace {

// January 1943 on the calendar's month index.
constexpr int16_t JANUARY_1943 = 13;
// An index into gHqPlans, not a location id like the base constants below it.
constexpr int16_t PREPARING_HQ_PLAN = 5;
constexpr int16_t PLAN_STATE_PREPARING = 2;
// Decides two conditions: its side alone for RunDrive75B, its side together with its air balance
// for RunDrive75A. It also stands as an ordinary airfield in several chains below.
constexpr int16_t CONTESTED_BASE_A = 502;
// Its side sets the chain length of RunDrive69D and RunDrive4B. Both lose their last airfield,
// 553, while it is Allied; 540 itself is in neither chain.
constexpr int16_t CONTESTED_BASE_B = 540;
// An inclusive floor: with a balance of -300 base 502 still counts as held, with -301 RunDrive75A
// goes over to its other airfield list although the base is Allied.
constexpr int16_t LEAST_HELD_AIR_BALANCE = -300;

// The lists stand as the plans give them. Base 502 ends the chain of RunDrive23A a second
// time: once all 13 airfields are in use a group at 502 counts from the later place,
// and 502 may become the target a second time. Group 1336 is listed twice in
// RunDrive105C; the drive moves it once a run all the same.
constexpr int16_t AIRFIELDS_20C[] = {370, 367, 366, 357, 345, 344, 658, 663, 664, 666, 672, 674};
constexpr int16_t GROUPS_20C[] = {127, 128, 129, 130, 87, 89, 84, 76, 82, 78, 75, 92, 100, 101};
constexpr int16_t ENGINEERS_20C[] = {1526, 1877};
constexpr int16_t SUPPORTS_20C[] = {1311, 1312};
// The order matters because a condition cuts a chain from its end: until January 1943 only the
// first seven airfields, 817 to 750, are handed over. An airfield inserted ahead of 750 would push
// 750 out of that early part unless countElse is raised with it.
constexpr int16_t AIRFIELDS_103B[] = {817, 812, 802, 780, 789, 788, 750, 749, 746, 742, 728, 725, 723};
constexpr int16_t GROUPS_103B[] = {1453, 1454, 1455, 1670, 1671, 1672, 1673, 1680, 1681, 1682, 1653, 1654, 1655, 1656, 1657, 1675, 1676, 1677, 1678, 1642, 1643, 1644, 1645};
constexpr int16_t ENGINEERS_103B[] = {2765, 2767};
constexpr int16_t SUPPORTS_103B[] = {2886, 2924, 2953, 2954, 2983, 2968};
// The same airfields in the same order as AIRFIELDS_103B, under the same condition and counts. The
// two drives differ in their groups, engineers and supports, so a change to one chain alone makes
// them advance along different routes.
constexpr int16_t AIRFIELDS_103C[] = {817, 812, 802, 780, 789, 788, 750, 749, 746, 742, 728, 725, 723};
constexpr int16_t GROUPS_103C[] = {1638, 1446, 1639, 1443, 1444, 1658, 1659, 1660, 1661, 1662, 1663, 1666, 1667, 1668, 1646, 1647, 1648, 1649, 1651, 1650};
constexpr int16_t ENGINEERS_103C[] = {2766, 2768};
constexpr int16_t SUPPORTS_103C[] = {2898, 2944, 2945, 2965, 2966, 2992};
// Begins with the thirteen airfields of RunDrive103B, but this drive has no date condition, so all
// 22 are handed over from the first day.
constexpr int16_t AIRFIELDS_103A[] = {817, 812, 802, 780, 789, 788, 750, 749, 746, 742, 728, 725, 723, 590, 592, 594, 582, 550, 601, 602, 608, 639};
constexpr int16_t GROUPS_103A[] = {1541, 1434, 1435, 1492, 1439, 1552, 1521, 1551, 1558};
constexpr int16_t ENGINEERS_103A[] = {2791, 2792, 2793, 2794};
constexpr int16_t SUPPORTS_103A[] = {2868, 2916, 2949, 3037};
constexpr int16_t AIRFIELDS_104A[] = {767, 769, 770, 738, 711, 710, 712, 707, 705, 704, 698, 590, 591, 609, 628, 617};
constexpr int16_t GROUPS_104A[] = {1526, 1524, 1497, 1508, 1506, 1517, 1522, 1499, 1500, 1498, 1503, 1504, 1597, 1514, 1601, 1554};
constexpr int16_t ENGINEERS_104A[] = {2775, 2777};
constexpr int16_t SUPPORTS_104A[] = {2699, 3001, 3028};
// AIRFIELDS_104A without 710. Its early cut is one shorter as well, 4 against 5, so before January
// 1943 this chain ends at 738 where the other ends at 711.
constexpr int16_t AIRFIELDS_104B[] = {767, 769, 770, 738, 711, 712, 707, 705, 704, 698, 590, 591, 609, 628, 617};
constexpr int16_t GROUPS_104B[] = {1539, 1544, 1592, 1532, 1533, 1557, 1562, 1535, 1536, 1550, 1584, 1553, 1555};
constexpr int16_t ENGINEERS_104B[] = {2776, 2778};
constexpr int16_t SUPPORTS_104B[] = {2867, 3000, 3061};
constexpr int16_t AIRFIELDS_102A[] = {844, 839, 846, 831, 822, 821, 808, 694, 693, 681, 677, 664, 665, 666, 671, 669, 659, 652};
constexpr int16_t GROUPS_102A[] = {1548, 1473, 1615, 1575, 1622, 1623, 1625, 1627, 1612, 1613, 1566, 1520, 1603, 1585, 1590};
constexpr int16_t ENGINEERS_102A[] = {2781, 2782, 2783, 2784};
constexpr int16_t SUPPORTS_102A[] = {2688, 3117, 2930, 2939, 2984, 2994, 2995, 2998, 2999};
// Equal to the first fourteen airfields of RunDrive102A and to the whole of AIRFIELDS_102B.
// RunDrive102B runs both the 102C and the 102B drive, so keep those two chains in step.
constexpr int16_t AIRFIELDS_102C[] = {844, 839, 846, 831, 822, 821, 808, 694, 693, 681, 677, 664, 665, 666};
constexpr int16_t GROUPS_102C[] = {1598, 1599, 1614, 1410, 1604, 1486, 1605, 1616, 1576, 1577, 1578, 1579, 1610, 1617, 1600, 1606, 1618, 1621, 1608};
constexpr int16_t ENGINEERS_102C[] = {2802, 2803, 2804};
constexpr int16_t SUPPORTS_102C[] = {3245, 3178, 3118};
constexpr int16_t AIRFIELDS_101A[] = {854, 853, 891, 892, 869, 855, 856, 858, 860, 863, 865, 866, 867};
constexpr int16_t GROUPS_101A[] = {1480, 1462, 1458, 1516, 1543, 1459};
constexpr int16_t ENGINEERS_101A[] = {2787, 2788};
constexpr int16_t SUPPORTS_101A[] = {2749, 2866, 2900, 2907, 2915, 2925, 2926, 2941, 2946, 2947, 2955, 2967, 2969, 2970, 2971, 2985, 2986, 2987, 3055, 3048, 3025, 3026, 3027, 3243};
constexpr int16_t AIRFIELDS_105B[] = {473, 471, 462, 468, 466, 457, 454, 414, 407, 413, 412, 411, 387};
constexpr int16_t GROUPS_105B[] = {1573, 1594, 1518, 1072, 1073, 1074, 1075, 1076, 1066, 1067, 1068, 1069, 1070, 1071, 1511, 1560, 1471, 1561, 1546};
constexpr int16_t ENGINEERS_105B[] = {2796, 2797, 2798, 2799};
constexpr int16_t SUPPORTS_105B[] = {3130};
constexpr int16_t AIRFIELDS_105A[] = {473, 471, 462, 468, 466, 457, 459, 454, 450};
constexpr int16_t GROUPS_105A[] = {1582, 1591, 1563, 1587, 1588, 1568, 1569, 1570, 1571, 1502, 1472, 1530, 1538, 1596, 1586, 1512, 1580};
constexpr int16_t ENGINEERS_105A[] = {2806, 2807, 2808, 2809, 2801};
constexpr int16_t SUPPORTS_105A[] = {2917, 3058, 3059};
constexpr int16_t AIRFIELDS_105C[] = {473, 471, 462, 468, 477, 466, 453};
constexpr int16_t GROUPS_105C[] = {1314, 1336, 1333, 1331, 1330, 1309, 1335, 1306, 1341, 1336, 1325, 1318, 1344, 1348, 1298, 1299, 1320, 1311, 1300, 1301, 1302, 1303};
constexpr int16_t ENGINEERS_105C[] = {2812, 2814};
constexpr int16_t SUPPORTS_105C[] = {2861, 2887};
constexpr int16_t AIRFIELDS_105F[] = {502, 497, 442, 445, 447, 457};
// The same fifteen groups, in another order, make up GROUPS_109A, where a drive of headquarters
// 109 uses them. A group added or replaced here may need the same change there.
constexpr int16_t GROUPS_105F[] = {1175, 1190, 1172, 1186, 1179, 1182, 1185, 1173, 1174, 1176, 1193, 1169, 1170, 1171, 1189};
constexpr int16_t ENGINEERS_105F[] = {2814, 2815, 2827};
constexpr int16_t SUPPORTS_105F[] = {2887, 2909};
constexpr int16_t AIRFIELDS_105D[] = {473, 471, 462, 468, 477, 466, 457, 456, 449, 445};
constexpr int16_t GROUPS_105D[] = {1314, 1376, 1363, 1383, 1361, 1356, 1340, 1338, 1369, 1163, 1371, 1366, 1310, 1317, 1342, 1358};
constexpr int16_t ENGINEERS_105D[] = {2815, 2816, 2818};
constexpr int16_t SUPPORTS_105D[] = {2909, 2973, 3167};
constexpr int16_t AIRFIELDS_105E[] = {473, 471, 462, 468, 477, 466, 457};
constexpr int16_t GROUPS_105E[] = {1374, 1401, 1309, 1335, 1341, 1325, 1359, 1379, 1385, 1352, 1372};
constexpr int16_t ENGINEERS_105E[] = {2817};
constexpr int16_t SUPPORTS_105E[] = {3193};
constexpr int16_t AIRFIELDS_104C[] = {764, 766, 767, 768, 769, 770, 771, 738, 711, 710, 707, 706, 704};
constexpr int16_t GROUPS_104C[] = {1247, 1248, 1228, 1229, 1246, 1249, 1250, 1218, 1242, 1243, 1244, 1245, 1262, 1263, 1264, 1224, 1252, 1253, 1254, 1255, 1257, 1258, 1259, 1260, 1261, 1265};
constexpr int16_t ENGINEERS_104C[] = {2820, 2821};
constexpr int16_t SUPPORTS_104C[] = {2957, 2962, 2922, 2923, 2982};
constexpr int16_t AIRFIELDS_128C[] = {878, 333, 248, 253, 373};
constexpr int16_t GROUPS_128C[] = {1002, 1003, 1004, 1042, 1045, 1055, 1048, 1035, 1046, 1019, 1037, 1054, 1052, 1026, 1027, 1058, 1009};
constexpr int16_t ENGINEERS_128C[] = {2199};
constexpr int16_t SUPPORTS_128C[] = {2180};
constexpr int16_t AIRFIELDS_128B[] = {878, 874, 245, 250, 367, 249, 247, 366, 369};
constexpr int16_t GROUPS_128B[] = {1006, 1047, 1025, 1040, 1053, 1051, 1022, 1049, 1056, 1008, 1011};
constexpr int16_t ENGINEERS_128B[] = {2208};
constexpr int16_t SUPPORTS_128B[] = {2214};
constexpr int16_t AIRFIELDS_128A[] = {880, 879, 881, 871, 355, 359, 367, 247, 366, 358, 357, 356};
constexpr int16_t GROUPS_128A[] = {1005, 1043, 1044, 1057, 1038, 1039, 1023, 1028, 1029, 1010, 1012, 1013};
constexpr int16_t ENGINEERS_128A[] = {2229};
constexpr int16_t SUPPORTS_128A[] = {2228};
constexpr int16_t AIRFIELDS_4A[] = {346, 652, 362, 617, 612, 601, 550, 549};
constexpr int16_t GROUPS_4A[] = {270, 356, 237, 248, 382, 383, 384, 277, 362, 401, 402, 404, 403};
// Single-unit drives receive just the first engineer and the first support of their lists. A
// second id added here would not reach the drive.
constexpr int16_t ENGINEERS_4A[] = {1506};
constexpr int16_t SUPPORTS_4A[] = {1098};
constexpr int16_t AIRFIELDS_20B[] = {342, 658, 659, 664, 666, 674, 677, 681};
constexpr int16_t GROUPS_20B[] = {408, 414, 415, 416, 417, 418, 426, 427, 411, 412, 413, 374, 375, 387, 388, 392, 405, 406, 389, 390, 437, 436};
constexpr int16_t ENGINEERS_20B[] = {1512};
constexpr int16_t SUPPORTS_20B[] = {1104};
constexpr int16_t AIRFIELDS_69A[] = {346, 652, 364, 641, 526, 528, 529, 553, 532, 540, 544, 574, 573};
constexpr int16_t GROUPS_69A[] = {224, 225, 237, 228, 230, 226, 235, 220, 221, 222, 223, 232};
constexpr int16_t ENGINEERS_69A[] = {1501};
constexpr int16_t SUPPORTS_69A[] = {1094};
constexpr int16_t AIRFIELDS_27A[] = {346, 652, 362, 612, 601, 550, 573, 669, 674, 714, 710, 711};
// Identical to GROUPS_69A and GROUPS_27B, as are the engineer, the support, the air headquarters
// 39 and the lead 226. The three drives send one set of units along different chains, so an
// exchanged group has to be exchanged in all three lists.
constexpr int16_t GROUPS_27A[] = {224, 225, 237, 228, 230, 226, 235, 220, 221, 222, 223, 232};
constexpr int16_t ENGINEERS_27A[] = {1501};
constexpr int16_t SUPPORTS_27A[] = {1094};
// Shares its first nine airfields with AIRFIELDS_27A and parts from it after 674: this chain goes
// on to 664, the other to 714.
constexpr int16_t AIRFIELDS_27B[] = {346, 652, 362, 612, 601, 550, 573, 669, 674, 664, 659, 658};
constexpr int16_t GROUPS_27B[] = {224, 225, 237, 228, 230, 226, 235, 220, 221, 222, 223, 232};
constexpr int16_t ENGINEERS_27B[] = {1501};
constexpr int16_t SUPPORTS_27B[] = {1094};
// While plan 5 is not in state 2 the chain is cut to eleven entries and ends at 445. That drops
// 442 and the second 502; the first 502, in ninth place, stays in use.
constexpr int16_t AIRFIELDS_23A[] = {346, 652, 364, 424, 432, 522, 511, 534, 502, 443, 445, 442, 502};
constexpr int16_t GROUPS_23A[] = {243, 244, 246, 247, 248, 249, 251, 252, 253};
constexpr int16_t ENGINEERS_23A[] = {1502};
constexpr int16_t SUPPORTS_23A[] = {1095};
constexpr int16_t AIRFIELDS_69B[] = {346, 652, 362, 612, 601, 550, 549, 544, 540, 574, 573, 669, 674, 714, 710};
constexpr int16_t GROUPS_69B[] = {257, 258, 263, 259, 260, 261, 262};
constexpr int16_t ENGINEERS_69B[] = {1503};
constexpr int16_t SUPPORTS_69B[] = {1096};
constexpr int16_t AIRFIELDS_69C[] = {346, 652, 362, 612, 601, 550, 573, 669, 674, 714, 741, 743, 744, 746, 750, 788};
constexpr int16_t GROUPS_69C[] = {263, 257, 258, 302, 303, 259, 260, 261, 262};
constexpr int16_t ENGINEERS_69C[] = {1503};
constexpr int16_t SUPPORTS_69C[] = {1096};
constexpr int16_t AIRFIELDS_75A[] = {346, 652, 361, 364, 421, 424, 431, 437, 490, 493, 497, 500, 502};
// Replaces AIRFIELDS_75A as a whole when that drive's condition fails. Only the tenth to twelfth
// places differ, 495, 498 and 501 instead of 493, 497 and 500; both lists have thirteen entries,
// so the count stays the same.
constexpr int16_t AIRFIELDS_75A_ELSE[] = {346, 652, 361, 364, 421, 424, 431, 437, 490, 495, 498, 501, 502};
constexpr int16_t GROUPS_75A[] = {4, 6, 7, 39, 5, 8, 9};
// This drive has no supports list. Its entry in DRIVES holds an empty one, and the drive is handed
// support 0.
constexpr int16_t ENGINEERS_75A[] = {1529};
// Here the condition shortens the chain: with base 502 Allied it stops after fourteen entries at
// 484, otherwise 443, 445 and 447 follow.
constexpr int16_t AIRFIELDS_75B[] = {346, 652, 361, 364, 421, 424, 431, 432, 436, 493, 502, 497, 490, 484, 443, 445, 447};
constexpr int16_t GROUPS_75B[] = {12, 13, 24, 18, 20, 21, 22, 14, 15, 16, 17};
constexpr int16_t ENGINEERS_75B[] = {1534};
constexpr int16_t SUPPORTS_75B[] = {1421};
constexpr int16_t AIRFIELDS_23B[] = {346, 652, 361, 364, 421, 424, 431, 437, 497, 501, 502, 511};
constexpr int16_t GROUPS_23B[] = {27, 38, 30, 40, 41, 28, 34, 36, 31};
constexpr int16_t ENGINEERS_23B[] = {1536};
constexpr int16_t SUPPORTS_23B[] = {1422};
constexpr int16_t AIRFIELDS_69D[] = {346, 652, 361, 364, 621, 616, 615, 614, 612, 602, 641, 526, 527, 529, 544, 549, 553};
constexpr int16_t GROUPS_69D[] = {48, 49, 54, 66, 68, 64, 69, 70, 53, 58, 56, 50, 51, 59, 60, 61, 62};
constexpr int16_t ENGINEERS_69D[] = {1527};
constexpr int16_t SUPPORTS_69D[] = {1427};
constexpr int16_t AIRFIELDS_11A[] = {346, 652, 361, 364, 621, 612, 601, 550, 573, 588, 591, 590, 700, 706};
constexpr int16_t GROUPS_11A[] = {128, 89, 181, 177, 178, 148, 167, 125, 141, 189, 75, 180, 155, 193, 187, 191, 179};
constexpr int16_t ENGINEERS_11A[] = {1525};
constexpr int16_t SUPPORTS_11A[] = {1428};
constexpr int16_t AIRFIELDS_107A[] = {614, 602, 550, 573, 756, 549};
constexpr int16_t GROUPS_107A[] = {1410, 1413, 1425, 1428, 1416, 1408, 1409, 1419, 1422};
constexpr int16_t ENGINEERS_107A[] = {2828};
constexpr int16_t SUPPORTS_107A[] = {2649};
constexpr int16_t AIRFIELDS_107B[] = {534, 533, 532, 511};
constexpr int16_t GROUPS_107B[] = {1108, 1111, 1097, 1114, 1120, 1121, 1122, 1094, 1128, 1124, 1127, 1141, 1144, 1093, 1154, 1147, 1129};
// Unit 2775 is also an engineer of RunDrive104A, as 2776 of the next drive is of RunDrive104B. The
// same unit can thus be named by drives of two headquarters.
constexpr int16_t ENGINEERS_107B[] = {2775};
// A single 0 gives the same result as an empty list in a single-unit drive: support 0 is passed
// on.
constexpr int16_t SUPPORTS_107B[] = {0};
constexpr int16_t AIRFIELDS_107C[] = {537, 540, 529, 528, 544, 549};
constexpr int16_t GROUPS_107C[] = {1102, 1138, 1117, 1099, 1086, 1105, 1098, 1114, 1081, 1090, 1085, 1132, 1201, 1204, 1123, 1136, 1137, 1089, 1084, 1080, 1150, 1133, 1151};
constexpr int16_t ENGINEERS_107C[] = {2776};
constexpr int16_t SUPPORTS_107C[] = {0};
constexpr int16_t AIRFIELDS_109A[] = {532, 511, 502, 501, 497, 495};
constexpr int16_t GROUPS_109A[] = {1182, 1185, 1172, 1186, 1179, 1175, 1173, 1174, 1176, 1189, 1169, 1170, 1171, 1190, 1193};
constexpr int16_t ENGINEERS_109A[] = {2827};
constexpr int16_t SUPPORTS_109A[] = {0};
constexpr int16_t AIRFIELDS_2A[] = {549, 550, 601, 612, 617, 362, 652, 346, 339, 345, 340, 218, 344, 343, 217, 342, 348, 229, 349, 351};
// From here on the groups of the listed drives are pairs, an air group id followed by a number, so
// the 64 values make 32 groups. Add or remove values two at a time: one missing value shifts every
// later pair, and an odd last value is lost when the length is halved.
constexpr int16_t GROUPS_2A[] = {160, 15, 89, 12, 24, 15, 54, 18, 30, 8, 13, 8, 183, 8, 82, 19, 147, 16, 6, 18, 81, 9, 115, 9, 150, 15, 164, 15, 204, 15, 20, 14, 34, 14, 210, 12, 211, 12, 171, 12, 141, 13, 201, 13, 202, 14, 200, 10, 109, 10, 153, 10, 195, 11, 197, 11, 5, 10, 175, 12, 209, 14, 138, 15};
// Pairs as well in a listed drive, one engineer entry here. The supports list beside it is a plain
// list of ids and is counted without halving.
constexpr int16_t ENGINEERS_2A[] = {1427, 15};
constexpr int16_t SUPPORTS_2A[] = {1526, 1530, 1533};
constexpr int16_t AIRFIELDS_20A[] = {657, 658, 659, 663, 666, 669, 672, 674, 688, 677, 681, 685, 692};
// The second numbers run from 0 to 12 beside a chain of thirteen airfields. In each listed drive
// they stay below the number of airfields in use, a bound to keep when a chain is shortened.
constexpr int16_t GROUPS_20A[] = {407, 2, 231, 10, 268, 9, 269, 7, 272, 6, 233, 12, 279, 11, 280, 8, 283, 5, 284, 4, 287, 3, 357, 2, 365, 1, 366, 0, 372, 4, 373, 3, 399, 1, 455, 0, 456, 2};
// Unit 1104 is the support of RunDrive20B and stands here as an engineer, while 1512, the engineer
// there, is the support here. The listed drives of 103 and 102 swap the two roles in the same way
// against RunDrive103A and RunDrive102C, so do not copy these lists between shapes by name.
constexpr int16_t ENGINEERS_20A[] = {1104, 2};
constexpr int16_t SUPPORTS_20A[] = {1512};
constexpr int16_t AIRFIELDS_4B[] = {346, 652, 361, 364, 621, 616, 617, 614, 612, 602, 641, 526, 527, 529, 544, 549, 553};
// The highest second number is 15, which still fits the sixteen airfields left when base 540 is
// Allied and the chain loses its seventeenth.
constexpr int16_t GROUPS_4B[] = {68, 3, 64, 4, 69, 3, 70, 4, 54, 6, 13, 3, 7, 6, 49, 6, 167, 6, 34, 3, 149, 6, 214, 6, 151, 3, 163, 3, 53, 9, 170, 7, 172, 3, 144, 7, 173, 7, 209, 6, 138, 6, 113, 6, 5, 15, 154, 6, 158, 6, 169, 7};
constexpr int16_t ENGINEERS_4B[] = {1427, 8};
constexpr int16_t SUPPORTS_4B[] = {1527};
constexpr int16_t AIRFIELDS_103D[] = {817, 812, 802, 780, 789, 788, 750};
// The same nine groups as GROUPS_103A, each with its number added. RunDrive103A works through both
// lists in one call, so a group exchanged in one belongs in the other too.
constexpr int16_t GROUPS_103D[] = {1541, 5, 1434, 5, 1435, 5, 1492, 3, 1439, 3, 1552, 5, 1521, 6, 1551, 5, 1558, 6};
constexpr int16_t ENGINEERS_103D[] = {2868, 3, 2916, 2, 2949, 5, 3037, 6};
constexpr int16_t SUPPORTS_103D[] = {2791, 2792, 2793, 2794};
constexpr int16_t AIRFIELDS_102B[] = {844, 839, 846, 831, 822, 821, 808, 694, 693, 681, 677, 664, 665, 666};
// The first nineteen pairs hold the groups of GROUPS_102C in another order; the last four groups,
// from 2226 on, appear in this list alone.
constexpr int16_t GROUPS_102B[] = {1618, 12, 1576, 11, 1577, 11, 1578, 11, 1579, 11, 1598, 12, 1599, 12, 1600, 12, 1606, 12, 1621, 12, 1410, 13, 1604, 13, 1486, 13, 1605, 13, 1614, 13, 1616, 13, 1610, 13, 1617, 13, 1608, 13, 2226, 11, 2229, 12, 2237, 13, 2265, 11};
constexpr int16_t ENGINEERS_102B[] = {3245, 11, 3178, 12, 3118, 13, 3224, 11, 3227, 12, 3232, 13, 3131, 11, 3143, 11, 3140, 11, 3144, 12, 3160, 12, 3161, 12, 3133, 13, 3165, 13, 3134, 13};
constexpr int16_t SUPPORTS_102B[] = {2802, 2803, 2804};
constexpr int16_t AIRFIELDS_105G[] = {473, 471, 462, 468, 477, 476};
constexpr int16_t GROUPS_105G[] = {1328, 5, 1346, 3, 1305, 4, 1339, 4, 1345, 4, 1323, 4, 1166, 4};
constexpr int16_t ENGINEERS_105G[] = {2437, 1, 2869, 4};
constexpr int16_t SUPPORTS_105G[] = {2813};

// After name and shape come headquarters, air headquarters unit, lead, condition, the airfield
// counts for a condition that holds and one that fails, the airfields, the alternative airfields,
// groups, engineers and supports. The list columns only refer to the arrays above and copy
// nothing. When an airfield is added to a chain, raise its counts too, since the new entry is
// otherwise cut off.
constexpr AirfieldDriveDefinition DRIVES[] = {
    {"RunDrive20C", DriveShape::ROTATING, 20, 89, 4, DriveCondition::ALWAYS, 12, 12, AIRFIELDS_20C, {}, GROUPS_20C, ENGINEERS_20C, SUPPORTS_20C},
    {"RunDrive103B", DriveShape::ROTATING, 103, 0, 3, DriveCondition::FROM_1943, 13, 7, AIRFIELDS_103B, {}, GROUPS_103B, ENGINEERS_103B, SUPPORTS_103B},
    {"RunDrive103C", DriveShape::ROTATING, 103, 0, 3, DriveCondition::FROM_1943, 13, 7, AIRFIELDS_103C, {}, GROUPS_103C, ENGINEERS_103C, SUPPORTS_103C},
    {"RunDrive103A", DriveShape::ROTATING, 103, 139, 1, DriveCondition::ALWAYS, 22, 22, AIRFIELDS_103A, {}, GROUPS_103A, ENGINEERS_103A, SUPPORTS_103A},
    {"RunDrive104A", DriveShape::ROTATING, 104, 135, 3, DriveCondition::FROM_1943, 16, 5, AIRFIELDS_104A, {}, GROUPS_104A, ENGINEERS_104A, SUPPORTS_104A},
    {"RunDrive104B", DriveShape::ROTATING, 104, 0, 3, DriveCondition::FROM_1943, 15, 4, AIRFIELDS_104B, {}, GROUPS_104B, ENGINEERS_104B, SUPPORTS_104B},
    {"RunDrive102A", DriveShape::ROTATING, 102, 136, 0, DriveCondition::ALWAYS, 18, 18, AIRFIELDS_102A, {}, GROUPS_102A, ENGINEERS_102A, SUPPORTS_102A},
    {"RunDrive102C", DriveShape::ROTATING, 102, 141, 0, DriveCondition::ALWAYS, 14, 14, AIRFIELDS_102C, {}, GROUPS_102C, ENGINEERS_102C, SUPPORTS_102C},
    {"RunDrive101A", DriveShape::ROTATING, 101, 138, 1, DriveCondition::ALWAYS, 13, 13, AIRFIELDS_101A, {}, GROUPS_101A, ENGINEERS_101A, SUPPORTS_101A},
    {"RunDrive105B", DriveShape::ROTATING, 105, 140, 2, DriveCondition::ALWAYS, 13, 13, AIRFIELDS_105B, {}, GROUPS_105B, ENGINEERS_105B, SUPPORTS_105B},
    {"RunDrive105A", DriveShape::ROTATING, 105, 137, 5, DriveCondition::ALWAYS, 9, 9, AIRFIELDS_105A, {}, GROUPS_105A, ENGINEERS_105A, SUPPORTS_105A},
    {"RunDrive105C", DriveShape::ROTATING, 105, 143, 2, DriveCondition::ALWAYS, 7, 7, AIRFIELDS_105C, {}, GROUPS_105C, ENGINEERS_105C, SUPPORTS_105C},
    {"RunDrive105F", DriveShape::ROTATING, 105, 145, 7, DriveCondition::ALWAYS, 6, 6, AIRFIELDS_105F, {}, GROUPS_105F, ENGINEERS_105F, SUPPORTS_105F},
    {"RunDrive105D", DriveShape::ROTATING, 105, 146, 2, DriveCondition::ALWAYS, 10, 10, AIRFIELDS_105D, {}, GROUPS_105D, ENGINEERS_105D, SUPPORTS_105D},
    {"RunDrive105E", DriveShape::ROTATING, 105, 148, 2, DriveCondition::ALWAYS, 7, 7, AIRFIELDS_105E, {}, GROUPS_105E, ENGINEERS_105E, SUPPORTS_105E},
    {"RunDrive104C", DriveShape::ROTATING, 104, 151, 7, DriveCondition::ALWAYS, 13, 13, AIRFIELDS_104C, {}, GROUPS_104C, ENGINEERS_104C, SUPPORTS_104C},
    {"RunDrive128C", DriveShape::ROTATING, 128, 153, 3, DriveCondition::ALWAYS, 5, 5, AIRFIELDS_128C, {}, GROUPS_128C, ENGINEERS_128C, SUPPORTS_128C},
    {"RunDrive128B", DriveShape::ROTATING, 128, 152, 1, DriveCondition::ALWAYS, 9, 9, AIRFIELDS_128B, {}, GROUPS_128B, ENGINEERS_128B, SUPPORTS_128B},
    {"RunDrive128A", DriveShape::ROTATING, 128, 150, 1, DriveCondition::ALWAYS, 12, 12, AIRFIELDS_128A, {}, GROUPS_128A, ENGINEERS_128A, SUPPORTS_128A},
    {"RunDrive4A", DriveShape::SINGLE_UNIT, 4, 44, 270, DriveCondition::ALWAYS, 8, 8, AIRFIELDS_4A, {}, GROUPS_4A, ENGINEERS_4A, SUPPORTS_4A},
    {"RunDrive20B", DriveShape::SINGLE_UNIT, 20, 50, 408, DriveCondition::ALWAYS, 8, 8, AIRFIELDS_20B, {}, GROUPS_20B, ENGINEERS_20B, SUPPORTS_20B},
    {"RunDrive69A", DriveShape::SINGLE_UNIT, 69, 39, 226, DriveCondition::ALWAYS, 13, 13, AIRFIELDS_69A, {}, GROUPS_69A, ENGINEERS_69A, SUPPORTS_69A},
    {"RunDrive27A", DriveShape::SINGLE_UNIT, 27, 39, 226, DriveCondition::ALWAYS, 10, 10, AIRFIELDS_27A, {}, GROUPS_27A, ENGINEERS_27A, SUPPORTS_27A},
    {"RunDrive27B", DriveShape::SINGLE_UNIT, 27, 39, 226, DriveCondition::ALWAYS, 12, 12, AIRFIELDS_27B, {}, GROUPS_27B, ENGINEERS_27B, SUPPORTS_27B},
    {"RunDrive23A", DriveShape::SINGLE_UNIT, 23, 40, 249, DriveCondition::HQ5_PREPARING, 13, 11, AIRFIELDS_23A, {}, GROUPS_23A, ENGINEERS_23A, SUPPORTS_23A},
    {"RunDrive69B", DriveShape::SINGLE_UNIT, 69, 41, 263, DriveCondition::ALWAYS, 15, 15, AIRFIELDS_69B, {}, GROUPS_69B, ENGINEERS_69B, SUPPORTS_69B},
    {"RunDrive69C", DriveShape::SINGLE_UNIT, 69, 41, 263, DriveCondition::ALWAYS, 16, 16, AIRFIELDS_69C, {}, GROUPS_69C, ENGINEERS_69C, SUPPORTS_69C},
    {"RunDrive75A", DriveShape::SINGLE_UNIT, 75, 0, 39, DriveCondition::BASE_502_ALLIED_AIR, 13, 13, AIRFIELDS_75A, AIRFIELDS_75A_ELSE, GROUPS_75A, ENGINEERS_75A, {}},
    {"RunDrive75B", DriveShape::SINGLE_UNIT, 75, 90, 18, DriveCondition::BASE_502_ALLIED, 14, 17, AIRFIELDS_75B, {}, GROUPS_75B, ENGINEERS_75B, SUPPORTS_75B},
    {"RunDrive23B", DriveShape::SINGLE_UNIT, 23, 0, 41, DriveCondition::ALWAYS, 12, 12, AIRFIELDS_23B, {}, GROUPS_23B, ENGINEERS_23B, SUPPORTS_23B},
    {"RunDrive69D", DriveShape::SINGLE_UNIT, 69, 92, 70, DriveCondition::BASE_540_ALLIED, 16, 17, AIRFIELDS_69D, {}, GROUPS_69D, ENGINEERS_69D, SUPPORTS_69D},
    {"RunDrive11A", DriveShape::SINGLE_UNIT, 11, 87, 128, DriveCondition::ALWAYS, 14, 14, AIRFIELDS_11A, {}, GROUPS_11A, ENGINEERS_11A, SUPPORTS_11A},
    {"RunDrive107A", DriveShape::SINGLE_UNIT, 107, 0, 1425, DriveCondition::ALWAYS, 6, 6, AIRFIELDS_107A, {}, GROUPS_107A, ENGINEERS_107A, SUPPORTS_107A},
    {"RunDrive107B", DriveShape::SINGLE_UNIT, 107, 0, 1124, DriveCondition::ALWAYS, 4, 4, AIRFIELDS_107B, {}, GROUPS_107B, ENGINEERS_107B, SUPPORTS_107B},
    {"RunDrive107C", DriveShape::SINGLE_UNIT, 107, 0, 1123, DriveCondition::ALWAYS, 6, 6, AIRFIELDS_107C, {}, GROUPS_107C, ENGINEERS_107C, SUPPORTS_107C},
    {"RunDrive109A", DriveShape::SINGLE_UNIT, 109, 0, 1175, DriveCondition::ALWAYS, 6, 6, AIRFIELDS_109A, {}, GROUPS_109A, ENGINEERS_109A, SUPPORTS_109A},
    {"RunDrive2A", DriveShape::LISTED, 2, 0, 0, DriveCondition::ALWAYS, 20, 20, AIRFIELDS_2A, {}, GROUPS_2A, ENGINEERS_2A, SUPPORTS_2A},
    {"RunDrive20A", DriveShape::LISTED, 20, 0, 407, DriveCondition::ALWAYS, 13, 13, AIRFIELDS_20A, {}, GROUPS_20A, ENGINEERS_20A, SUPPORTS_20A},
    {"RunDrive4B", DriveShape::LISTED, 4, 0, 66, DriveCondition::BASE_540_ALLIED, 16, 17, AIRFIELDS_4B, {}, GROUPS_4B, ENGINEERS_4B, SUPPORTS_4B},
    {"RunDrive103D", DriveShape::LISTED, 103, 0, 1541, DriveCondition::ALWAYS, 7, 7, AIRFIELDS_103D, {}, GROUPS_103D, ENGINEERS_103D, SUPPORTS_103D},
    {"RunDrive102B", DriveShape::LISTED, 102, 0, 0, DriveCondition::ALWAYS, 14, 14, AIRFIELDS_102B, {}, GROUPS_102B, ENGINEERS_102B, SUPPORTS_102B},
    {"RunDrive105G", DriveShape::LISTED, 105, 0, 0, DriveCondition::ALWAYS, 6, 6, AIRFIELDS_105G, {}, GROUPS_105G, ENGINEERS_105G, SUPPORTS_105G},
};

// Any side other than the Allied one gives false. The index is not checked, which holds as long as
// callers pass the two base constants.
bool IsAlliedHeld(int16_t base) { return gLocations[base].side == SIDE_ALLIED; }

// Reads the live world state each time, so a drive can change its chain as soon as a base falls or
// a plan changes state. A false result does not stop the drive; it selects the other count and,
// where there is one, the other airfield list.
bool ConditionHolds(DriveCondition condition) {
  switch (condition) {
    case DriveCondition::ALWAYS: return true;
    // December 1942 has index 12 and fails, January 1943 has 13 and holds, as does every later
    // month.
    case DriveCondition::FROM_1943: return GetMonthIndex() >= JANUARY_1943;
    // Tests for exactly this state, so a plan that has moved on to a higher one gets the short
    // chain again. RunAiModuleOperations can set plan states from a module's settings, which then
    // changes the result here.
    case DriveCondition::HQ5_PREPARING: return gHqPlans[PREPARING_HQ_PLAN].state == PLAN_STATE_PREPARING;
    case DriveCondition::BASE_502_ALLIED: return IsAlliedHeld(CONTESTED_BASE_A);
    case DriveCondition::BASE_540_ALLIED: return IsAlliedHeld(CONTESTED_BASE_B);
    case DriveCondition::BASE_502_ALLIED_AIR:
      return IsAlliedHeld(CONTESTED_BASE_A) && gLocations[CONTESTED_BASE_A].airBalance >= LEAST_HELD_AIR_BALANCE;
  }
  // Reached only by a value without a case above; the drive then runs as if it had no condition.
  return true;
}

// The drives take their lengths as int16_t. The longest list, GROUPS_2A, has 64 values, so the
// narrowing loses nothing.
int16_t SizeOf(std::span<const int16_t> list) { return static_cast<int16_t>(list.size()); }

// A name missing from DRIVES does nothing and reports nothing. Rename a drive in the table and in
// its RunDrive function together, or that drive silently stops running.
void RunNamed(const char* name) {
  if (const AirfieldDriveDefinition* drive = FindAirfieldDriveDefinition(name)) RunAirfieldDriveDefinition(*drive);
}

}  // namespace

// Gives the raw entries with no condition applied. For the airfields a drive would use today, pass
// an entry to DriveAirfieldsInUse.
std::span<const AirfieldDriveDefinition> AirfieldDriveDefinitions() { return DRIVES; }

// A linear search that returns the first match, so names have to be unique. The result points into
// the static table and stays valid for the whole run; `name` must be a terminated string, not
// null.
const AirfieldDriveDefinition* FindAirfieldDriveDefinition(const char* name) {
  for (const AirfieldDriveDefinition& drive : DRIVES) {
    // Compares the text, since two equal string literals need not share an address.
    if (std::strcmp(drive.name, name) == 0) return &drive;
  }
  return nullptr;
}

// Picks the list first and then cuts it to the count for the condition. RunDrive103B in December
// 1942: the condition fails, there is no alternative list, so the main list is cut to countElse 7
// and ends at 750. From January 1943 the count is 13 and the whole chain is returned.
std::span<const int16_t> DriveAirfieldsInUse(const AirfieldDriveDefinition& drive) {
  const bool holds = ConditionHolds(drive.condition);
  // Reads as (holds or no alternative) ? main : alternative. A drive with a failing condition but
  // no alternative list therefore keeps its main chain, merely with the other count.
  const std::span<const int16_t> list = holds || drive.airfieldsElse.empty() ? drive.airfields : drive.airfieldsElse;
  // The floor of 0 has to come before the cast: a negative count would turn into a huge size_t,
  // and the limit below would then let the full list through.
  const size_t count = static_cast<size_t>(std::max<int16_t>(holds ? drive.countIf : drive.countElse, 0));
  // Asking a span for more elements than it has is undefined, so a count larger than the list
  // yields the whole list.
  return list.first(std::min(count, list.size()));
}

// Runs this one entry only. The drives that RunDrive103A and RunDrive102B put before their own are
// not part of their entries, so calling this with those entries leaves the first half out.
void RunAirfieldDriveDefinition(const AirfieldDriveDefinition& drive) {
  const std::span<const int16_t> airfields = DriveAirfieldsInUse(drive);
  // Taken after the cut, so the drive is told the number of airfields in use and not the length of
  // the table.
  const int16_t count = SizeOf(airfields);
  switch (drive.shape) {
    case DriveShape::ROTATING:
      // Here `lead` is no group id: it goes where RunAiModuleOperations passes its number of
      // bomber, transport and patrol groups, and the table holds small values from 0 to 7 for it.
      // The other two shapes get ids such as 270 or 407 in the same field.
      RunAirfieldDrive(airfields, drive.groups, drive.hq, drive.airHqUnit, drive.lead, drive.engineers,
                       drive.supports, count, SizeOf(drive.groups), SizeOf(drive.engineers), SizeOf(drive.supports));
      break;
    case DriveShape::SINGLE_UNIT:
      // The first engineer and support are passed as plain ids, with 0 for an empty list. The
      // check is needed because reading element 0 of an empty span is undefined; RunDrive75A has
      // no supports and depends on it.
      RunSingleUnitAirfieldDrive(airfields, drive.groups, drive.hq, drive.airHqUnit, drive.lead,
                                 drive.engineers.empty() ? int16_t{0} : drive.engineers[0],
                                 drive.supports.empty() ? int16_t{0} : drive.supports[0], count,
                                 SizeOf(drive.groups));
      break;
    case DriveShape::LISTED:
      // Groups and engineers are pairs, so their counts are half the lengths: RunDrive20A passes
      // 38 group values as 19 and 2 engineer values as 1. The supports are single ids and keep
      // their full length. This shape passes no air headquarters unit.
      RunListedAirfieldDrive(drive.hq, drive.supports, drive.lead, airfields, drive.engineers, drive.groups,
                             static_cast<int16_t>(drive.groups.size() / 2), count,
                             static_cast<int16_t>(drive.engineers.size() / 2), SizeOf(drive.supports));
      break;
  }
}

// These functions give each drive a call without arguments. The string has to match the name in
// DRIVES exactly, as the compiler cannot check it.
void RunDrive20C() { RunNamed("RunDrive20C"); }
void RunDrive103B() { RunNamed("RunDrive103B"); }
void RunDrive103C() { RunNamed("RunDrive103C"); }
// Two drives in one call over the same nine groups: the listed drive over seven airfields first,
// then the rotating one over all 22. The second therefore starts from whatever the first has
// changed.
void RunDrive103A() {
  RunDrive103D();
  RunNamed("RunDrive103A");
}
void RunDrive104A() { RunNamed("RunDrive104A"); }
void RunDrive104B() { RunNamed("RunDrive104B"); }
void RunDrive102A() { RunNamed("RunDrive102A"); }
void RunDrive102C() { RunNamed("RunDrive102C"); }
void RunDrive101A() { RunNamed("RunDrive101A"); }
void RunDrive105B() { RunNamed("RunDrive105B"); }
void RunDrive105A() { RunNamed("RunDrive105A"); }
void RunDrive105C() { RunNamed("RunDrive105C"); }
void RunDrive105F() { RunNamed("RunDrive105F"); }
void RunDrive105D() { RunNamed("RunDrive105D"); }
void RunDrive105E() { RunNamed("RunDrive105E"); }
void RunDrive104C() { RunNamed("RunDrive104C"); }
void RunDrive128C() { RunNamed("RunDrive128C"); }
void RunDrive128B() { RunNamed("RunDrive128B"); }
void RunDrive128A() { RunNamed("RunDrive128A"); }
void RunDrive4A() { RunNamed("RunDrive4A"); }
void RunDrive20B() { RunNamed("RunDrive20B"); }
void RunDrive69A() { RunNamed("RunDrive69A"); }
void RunDrive27A() { RunNamed("RunDrive27A"); }
void RunDrive27B() { RunNamed("RunDrive27B"); }
// Runs whatever the state of plan 5; the condition only decides between the chain of thirteen and
// that of eleven entries.
void RunDrive23A() { RunNamed("RunDrive23A"); }
void RunDrive69B() { RunNamed("RunDrive69B"); }
void RunDrive69C() { RunNamed("RunDrive69C"); }
void RunDrive75A() { RunNamed("RunDrive75A"); }
void RunDrive75B() { RunNamed("RunDrive75B"); }
void RunDrive23B() { RunNamed("RunDrive23B"); }
void RunDrive69D() { RunNamed("RunDrive69D"); }
void RunDrive11A() { RunNamed("RunDrive11A"); }
void RunDrive107A() { RunNamed("RunDrive107A"); }
void RunDrive107B() { RunNamed("RunDrive107B"); }
void RunDrive107C() { RunNamed("RunDrive107C"); }
void RunDrive109A() { RunNamed("RunDrive109A"); }
void RunDrive2A() { RunNamed("RunDrive2A"); }
void RunDrive20A() { RunNamed("RunDrive20A"); }
void RunDrive4B() { RunNamed("RunDrive4B"); }
// Can be called by itself but is also the first step of RunDrive103A, so calling both on one day
// runs this drive twice.
void RunDrive103D() { RunNamed("RunDrive103D"); }
// The order is the reverse of RunDrive103A: the rotating drive goes first, the listed one after
// it. Nineteen groups are in both, so the listed drive has the last word on them.
void RunDrive102B() {
  RunDrive102C();
  RunNamed("RunDrive102B");
}
// The smallest of the listed drives, with seven group pairs, two engineer pairs and one support;
// its lead is 0.
void RunDrive105G() { RunNamed("RunDrive105G"); }
