/*
 * Collects the ids of the occupied task-force rows in one scan and lends them out as a span over
 * the object's own vector, so the span must not outlive the object.
 */
#include "world/live_task_force_rows.h"

#include <algorithm>

#include "world/index_checks.h"
#include "world/location.h"
#include "world/world_queries.h"

LiveTaskForceRows::LiveTaskForceRows() {
  for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
    if (!IsEmptyTaskForceRow(id)) rows_.push_back(id);
  }
}

std::span<const int16_t> LiveTaskForceRows::Rows() const {
  if (IndexChecksEnabled()) {
    for (int16_t id = FIRST_TF_ID; id < MAX_LOCATIONS; ++id) {
      // The binary search relies on the constructor having pushed the ids in ascending order.
      if (!IsEmptyTaskForceRow(id) && !std::binary_search(rows_.begin(), rows_.end(), id)) {
        FailIndexCheck("LiveTaskForceRows", "Rows", id);
      }
    }
  }
  return rows_;
}
