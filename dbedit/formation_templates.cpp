/*
 * Compares a ground unit's slots with one side's stretch of template records and stores the number
 * of the best match as the unit's formation. SetAllFormationsOf walks the records, SetFormationOf
 * picks the side by nationality and writes the result, and BestTemplate does the scoring. Units
 * and templates lie in the same LocationData, so matching reads the image that is being changed.
 */
#include "dbedit/formation_templates.h"

#include "dbfiles/code_tables.h"

namespace {

using L = LocationColumn;

constexpr int SLOTS = 20;
constexpr int SAME_DEVICE_SCORE = 100;
constexpr int SAME_COUNT_SCORE = 500;

int BestTemplate(const LocationData& locations, int unit, int first, int last, uint32_t mark) {
  int bestScore = 0;
  int best = 0;
  for (int candidate = first; candidate <= last; ++candidate) {
    // A record in the stretch takes part only when its capacity column holds the side's mark; the
    // others are passed over.
    if (locations.GetUnsigned(L::l_Capacity, candidate) != mark) continue;
    int score = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
      // Slots are compared by position: the same device one slot further on scores nothing.
      if (locations.Get(L::w_DC, candidate, slot) != locations.Get(L::w_DC, unit, slot)) continue;
      score += SAME_DEVICE_SCORE;
      if (locations.Get(L::w_NW, candidate, slot) == locations.Get(L::w_NW, unit, slot)) score += SAME_COUNT_SCORE;
    }
    if (score > bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace

int MatchJapFormation(const LocationData& locations, int unit) {
  return BestTemplate(locations, unit, JAPANESE_TEMPLATE_FIRST, JAPANESE_TEMPLATE_LAST, JAPANESE_TEMPLATE_MARK);
}

int MatchAlliedFormation(const LocationData& locations, int unit) {
  return BestTemplate(locations, unit, ALLIED_TEMPLATE_FIRST, ALLIED_TEMPLATE_LAST, ALLIED_TEMPLATE_MARK);
}

bool SetFormationOf(LocationData& locations, int record) {
  if (!LocationData::IsRecord(record)) return false;
  int formation = 0;
  if (record >= FIRST_MATCHED_FORMATION_RECORD) {
    formation = locations.GetUnsigned(L::l_cNat, record) < FIRST_ALLIED_NATIONALITY
                    ? MatchJapFormation(locations, record)
                    : MatchAlliedFormation(locations, record);
  }
  // An equal value is not written again, so true stands for a real change.
  if (locations.GetUnsigned(L::l_Formation, record) == static_cast<uint32_t>(formation)) return false;
  locations.Set(L::l_Formation, record, formation);
  return true;
}

bool SetAllFormationsOf(LocationData& locations) {
  bool changed = false;
  // The task-force records are not ground units.
  for (int record = 0; record < FIRST_TASK_FORCE_RECORD; ++record) changed |= SetFormationOf(locations, record);
  return changed;
}
