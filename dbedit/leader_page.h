#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "dbedit/record_page.h"
#include "dbfiles/leader_file.h"

// The leader page (page 6, panel "LeadersPanel"): the leader file's records, and the
// pilots' leader links, air group commanders, location leaders and ship captains kept in
// step by Insert, Remove and Move.
class LeaderPage : public ColumnPage<LeaderFile> {
 public:
  LeaderPage(const PageControls& controls, forms::Panel& panel);

  forms::Edit* NameEdit() const override { return name_; }

  void ShowLeaderPage() { FillPage(); }
  void ShowLeaderRecord() { DisplayRecord(); }
  void StoreLeaderField(forms::Control& sender);
  void UpdateLeaderListLine() { RenameCurrentRecord(); }
  void GoToLeaderNumber() { GoToTypedNumber(); }
  void CopyLeaderRecord() { CopyCurrentRecord(); }
  void PasteLeaderRecord() { PasteClipboard(); }
  void MoveLeaderRecord() { MoveClipboard(); }
  void InsertLeaderRecord() { InsertAtCurrentRecord(); }
  void RemoveLeaderRecord() { RemoveCurrentRecord(); }

  void ShowPage() override { ShowLeaderPage(); }
  void ShowRecord() override { ShowLeaderRecord(); }
  void StoreField(forms::Control& sender) override { StoreLeaderField(sender); }
  void UpdateListLine() override { UpdateLeaderListLine(); }
  void GoToNumber() override { GoToLeaderNumber(); }
  void CopyRecord() override { CopyLeaderRecord(); }
  void PasteRecord() override { PasteLeaderRecord(); }
  void MoveRecord() override { MoveLeaderRecord(); }
  void InsertRecord() override { InsertLeaderRecord(); }
  void RemoveRecord() override { RemoveLeaderRecord(); }
  void SelectPickList(forms::ComboBox& list) override;

 protected:
  void ShowFields() override;
  void RenumberAllReferences(const std::function<int64_t(int64_t)>& renumber) override;

 private:
  forms::Edit* name_;
  std::vector<std::pair<forms::ComboBox*, LeaderColumn>> pickLists_;
  std::vector<std::pair<forms::Edit*, LeaderColumn>> numberEdits_;
};

// Applies one renumbering to every leader reference: the pilots' leader links, the air
// group commanders, the location leaders and the ship captains.
void RenumberLeaderReferences(const std::function<int64_t(int64_t)>& renumber);

// The posts a leader holds besides a pilot's link: a ship's captain, an air group's
// commander, a location's leader.
enum LeaderPost : int { SHIP_CAPTAIN = 1, AIR_GROUP_COMMANDER = 2, LOCATION_LEADER = 4 };
// Takes the leader from every post of the kinds given (a sum of LeaderPost), so that a
// leader just given one post holds no other; true when one changed.
bool FreeLeaderFrom(int leader, int posts);
