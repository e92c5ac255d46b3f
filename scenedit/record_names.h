#pragma once
#include <string>

// How the scenario editor names locations and air groups of the loaded slot. A number
// outside the file names nothing: its name and type text are empty.

// The location's name, at most 20 characters.
std::string LocationName(int location);
// The short text of the location's unit kind ("Div", "AA Rgt"); empty for kinds without.
std::string LocationTypeText(int location);
std::string GroupName(int group);

// "%03d- name": the line of a location or air group in the pick lists.
std::string NumberedLine(int number, const std::string& name);
// "%03d- name type": a location's line with its type text.
std::string LocationLine(int location);
// "%03d- name", or "%03d- No name" for a location without a name.
std::string NamedLocationLine(int location);
std::string GroupLine(int group);
