// Stand-ins: record pages whose code is not built yet. Each gives no page, so the main
// form offers no button for it; each is replaced by its page's code when that is built.
#include "dbedit/pages.h"

// ---- location page
std::unique_ptr<RecordPage> MakeLocationPage(const PageControls&, forms::Panel&) { return nullptr; }

// ---- the campaign file's references: left as they are
void RenumberCampaignLocations(const std::function<int64_t(int64_t)>&) {}
void RenumberCampaignAirGroups(const std::function<int64_t(int64_t)>&) {}
