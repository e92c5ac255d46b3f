#pragma once

// Daily refresh of every air group (creation, recount, replacements).
void RefreshAllAirGroups();
// Daily pass that creates the planes of groups that are due for them.
void CreateAirGroupPlanes();
