#pragma once
#include <cstdint>
#include <span>
#include <vector>

// The task-force rows (7000-8999) that are not left empty (IsEmptyTaskForceRow),
// ascending. It stands in for the scans of the task-force rows that skip nothing but
// what IsLocationValid refuses.
//
// Who builds it and when it is current:
// - A pass that scans the task forces many times and forms none builds one at its start
//   (the constructor scans the rows) and hands it to the scans; it lives on the pass's
//   stack and is gone when the pass ends.
// - Rows() gives every row that was in use at the build, so a row emptied since is
//   still listed: readers test each row as the scan did. A row taken into use after
//   the build is not listed.
// - With the index checks on (index_checks.h) every read checks that each row not
//   listed is still empty.
class LiveTaskForceRows {
 public:
  LiveTaskForceRows();
  LiveTaskForceRows(const LiveTaskForceRows&) = delete;
  LiveTaskForceRows& operator=(const LiveTaskForceRows&) = delete;

  std::span<const int16_t> Rows() const;

 private:
  std::vector<int16_t> rows_;
};
