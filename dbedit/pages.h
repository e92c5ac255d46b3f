#pragma once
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
