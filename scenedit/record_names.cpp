/*
 * Turns location and air group numbers into the texts of the editor's lists, reading names and
 * unit kinds from the loaded images at each call, so a line built before a new load goes stale.
 */
#include "scenedit/record_names.h"

#include <cstdio>

#include "dbfiles/code_tables.h"
#include "scenedit/scenario_files.h"

std::string LocationName(int location) {
  return std::string(gLocationBuffer.GetText(LocationColumn::tLocationName, location));
}

std::string LocationTypeText(int location) {
  // Checked before the suffix is read, so that a number without a record gives an empty text.
  if (!LocationData::IsRecord(location)) return {};
  return std::string(UnitKindShortText(static_cast<int>(gLocationBuffer.GetUnsigned(LocationColumn::l_Suffix, location))));
}

std::string GroupName(int group) { return std::string(gAirGroupBuffer.GetText(AirGroupColumn::tGroupName, group)); }

std::string NumberedLine(int number, const std::string& name) {
  // Room for the longest int: 11 characters, "- " and the terminator make 14.
  char text[16];
  // Pads to three digits but never cuts: 7 gives "007- " and 1234 gives "1234- ".
  std::snprintf(text, sizeof text, "%03d- ", number);
  return text + name;
}

std::string LocationLine(int location) {
  return NumberedLine(location, LocationName(location)) + " " + LocationTypeText(location);
}

std::string NamedLocationLine(int location) {
  const std::string name = LocationName(location);
  return NumberedLine(location, name.empty() ? "No name" : name);
}

std::string GroupLine(int group) { return NumberedLine(group, GroupName(group)); }
