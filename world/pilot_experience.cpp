#include "world/pilot_experience.h"

#include <algorithm>

#include "world/pilot_plane.h"

int16_t GetPilotEffectiveSkill(int32_t pilot) {
  if (pilot < 1 || pilot >= MAX_PILOTS || gPilot == nullptr) return 0;
  const Pilot& p = gPilot[pilot];
  int fatigue = std::min<int>(p.fatigue, 90);
  return static_cast<int16_t>((100 - fatigue / 2) * p.experience / 100);
}
