#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "dbedit/record_page.h"

// The record pages of the database editor, each made on its panel of the main form
// (the location page finds its second and third panels on the form). A page that is
// not part of the editor gives none, and the main form offers no button for it.
std::unique_ptr<RecordPage> MakeShipClassPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakeShipPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakeAircraftPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakePilotPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakeLeaderPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakeLocationPage(const PageControls& controls, forms::Panel& panel);
std::unique_ptr<RecordPage> MakeAirGroupPage(const PageControls& controls, forms::Panel& panel);

// The campaign file's lists name location and air group records: a page that shifts
// those records keeps the lists in step through these (a value the renumbering takes
// out of range becomes 0).
void RenumberCampaignLocations(const std::function<int64_t(int64_t)>& renumber);
void RenumberCampaignAirGroups(const std::function<int64_t(int64_t)>& renumber);
