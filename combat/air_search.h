#pragma once

// Air search and anti-submarine patrols.

// The anti-submarine patrols of the day phase attack the submarines they find.
void RunAirAswPatrols();
