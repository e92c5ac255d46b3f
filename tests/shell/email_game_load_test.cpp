#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data_paths.h"
#include "shell/email_passwords.h"
#include "shell/program_startup.h"
#include "shell/start_menu.h"
#include "tests/shell/password_records.h"
#include "tests/support/headless_display.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/saved_game_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_builder.h"
#include "tests/support/world_builder_air.h"
#include "world/campaign_state.h"
#include "world/location.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

namespace {

namespace fs = std::filesystem;

// A loaded e-mail game at its checks, the answers typed into the box. Two data folders
// stand for the two players' machines: machine 0 is the first player's, 1 the second's.
class EmailGameLoadTest : public SavedGameTest {
 protected:
  void SetUp() override {
    SavedGameTest::SetUp();
    fs::create_directories(second_.Path() / "save");
    AttachEmailPasswordBlock();
    gEmailPasswords = EmailPasswordBlock{};
    gCampaignState.emailGame = 1;
    gCampaignState.emailPhase = 1;
    gCampaignState.turn = 3;
  }
  void TearDown() override {
    ForgetEmailGameKey();
    SavedGameTest::TearDown();
  }
  // A new e-mail game of player 1 on his machine, his password set.
  void StartGame(const char* password1) {
    UseMachine(0);
    StartEmailGame();
    ASSERT_TRUE(SetEmailPassword(1, password1)) << GetEmailGameFault();
  }
  void UseMachine(int machine) {
    machine_ = machine;
    SetBaseFolders((machine == 0 ? SaveFolder().parent_path() : second_.Path()).string().c_str(), nullptr);
  }
  fs::path MachineSlotFile(int machine, int slot) const {
    return (machine == 0 ? SaveFolder() : second_.Path() / "save") / SlotFile(slot).filename();
  }
  // Sends the slot's file to the other machine and goes there.
  void HandOver(int slot = 0) {
    const int to = 1 - machine_;
    fs::copy_file(MachineSlotFile(machine_, slot), MachineSlotFile(to, slot), fs::copy_options::overwrite_existing);
    UseMachine(to);
  }
  // Saves into slot 0 and loads it back as the other player finds it, with nothing of
  // the running game left in memory.
  void SaveAndLoad() {
    ASSERT_TRUE(SaveGame(0));
    ReloadSlot0();
  }
  void ReloadSlot0() {
    ForgetEmailGameKey();
    ZeroAllBlocks();
    ASSERT_TRUE(LoadGame(0, false)) << GetLoadGameFault();
  }
  // Loads slot 0 of this machine and opens it with the answer.
  bool Open(const std::string& answer) {
    ReloadSlot0();
    screen_.ThenAnswerText(answer);
    return CheckLoadedGamePassword();
  }
  // The message boxes shown since the recorder started.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& line : notices_.Notices()) {
      if (line.starts_with("box")) boxes.push_back(line);
    }
    return boxes;
  }
  std::string LastBox() const {
    const std::vector<std::string> boxes = Boxes();
    return boxes.empty() ? "" : boxes.back();
  }
  static std::string& BlockOf(std::vector<RawBlock>& blocks, int32_t id) {
    for (RawBlock& block : blocks) {
      if (block.id == id) return block.bytes;
    }
    throw std::runtime_error("no block " + std::to_string(id));
  }
  // What a player with a script can do with his own password: sign the file's blocks
  // as they stand with the key it gives, naming `asPlayer` as the signer.
  void SignSlot0Again(const char* password, int32_t keyOf, int32_t asPlayer) {
    ReloadSlot0();
    uint8_t digest[SAVE_DIGEST_BYTES];
    ASSERT_TRUE(GetLoadedSaveDigest(digest));
    const PlayerSigningKey& key = gEmailPasswords.players[keyOf - 1];
    uint8_t seed[crypto_sign_SEEDBYTES];
    uint8_t publicKey[crypto_sign_PUBLICKEYBYTES];
    uint8_t secretKey[crypto_sign_SECRETKEYBYTES];
    ASSERT_EQ(crypto_pwhash(seed, sizeof seed, password, std::strlen(password), key.salt, key.opsLimit, key.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    crypto_sign_seed_keypair(publicKey, secretKey, seed);
    uint8_t message[SAVE_DIGEST_BYTES + 1];
    std::memcpy(message, digest, SAVE_DIGEST_BYTES);
    message[SAVE_DIGEST_BYTES] = static_cast<uint8_t>(asPlayer);
    std::string seal(SAVE_SEAL_BYTES, '\0');
    seal[0] = static_cast<char>(asPlayer);
    crypto_sign_detached(reinterpret_cast<uint8_t*>(seal.data()) + 4, nullptr, message, sizeof message, secretKey);
    std::vector<RawBlock> blocks = SplitBlocks(ReadDecompressed(MachineSlotFile(machine_, 0)));
    BlockOf(blocks, SAVE_BLOCK_SEAL) = seal;
    WriteRawSave(MachineSlotFile(machine_, 0), blocks);
  }
  // The first player's file of the first turn, opened on the second player's machine,
  // where he chooses his password.
  void OpenFirstTurnAsSecondPlayer(const char* password2) {
    gCampaignState.turn = 1;
    gCampaignState.emailPhase = 2;
    ASSERT_TRUE(SaveGame(0));
    HandOver();
    ASSERT_TRUE(Open(password2)) << LastBox();
  }
  // Plays the first turn's hand-overs up to the second player's file of phase 3, which
  // lands on the first player's machine; the second player's password is "lion".
  void PlayFirstTurnToPhaseThree() {
    OpenFirstTurnAsSecondPlayer("lion");
    gCampaignState.emailPhase = 3;
    ASSERT_TRUE(SaveGame(0));
    HandOver();
  }

  TempFolder second_;
  int machine_ = 0;
  HeadlessDisplay display_;
  ScreenDriver screen_;
  NoticeRecorder notices_;
};

constexpr const char* CHANGED_BOX = "box stays: This e-mail game cannot be played: its saved file was changed after";
constexpr const char* NOT_SIGNED_BOX = "box stays: This e-mail game cannot be played: its saved file is not signed.";

TEST_F(EmailGameLoadTest, TheFirstPlayersPasswordIsAskedAndAWrongOneIsSaid) {
  StartGame("tiger");
  ASSERT_TRUE(SaveGame(0));
  EXPECT_FALSE(Open("lion"));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"box stays: Wrong password for player 1."});
  EXPECT_TRUE(Open("tiger"));
  EXPECT_EQ(screen_.StepsLeft(), 0u);
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(EmailGameLoadTest, TheSecondPlayerChoosesAPasswordOnHisFirstTurnAndIsAskedForItLater) {
  StartGame("tiger");
  OpenFirstTurnAsSecondPlayer("longpassword");
  EXPECT_FALSE(NeedsEmailPassword(2));
  // His own save during his orders opens with his password, and only with it.
  gCampaignState.turn = 2;
  ASSERT_TRUE(SaveGame(0));
  EXPECT_TRUE(Open("longpass")) << LastBox();
  EXPECT_FALSE(Open("tiger"));
  EXPECT_EQ(LastBox(), "box stays: Wrong password for player 2.");
  EXPECT_EQ(screen_.StepsLeft(), 0u);
}

// Whatever was changed in the file after it was signed, the game is not played and no
// password is asked: the file is checked first, and the box says it was changed.
TEST_F(EmailGameLoadTest, AnEditedFileIsRefusedBeforeAnyPasswordIsAsked) {
  ZeroAllBlocks();
  FillSmallWorld();
  gCampaignState.emailGame = 1;
  gCampaignState.emailPhase = 1;
  gCampaignState.turn = 3;
  StartGame("tiger");
  ASSERT_TRUE(SaveGame(0));
  const std::vector<RawBlock> sealed = SplitBlocks(ReadDecompressed(SlotFile(0)));
  auto setByte = [](std::vector<RawBlock>& blocks, int32_t id, size_t offset, char value) {
    BlockOf(blocks, id)[offset] = value;
  };
  // Keys and salts are random: setting a byte to a fixed value would leave one file in
  // 256 unchanged, so these bytes are flipped.
  auto flipByte = [](std::vector<RawBlock>& blocks, int32_t id, size_t offset) {
    BlockOf(blocks, id)[offset] ^= 0x5a;
  };
  constexpr const char* KEY_BOX = "box stays: This e-mail game cannot be played: player 1's key in its saved file";
  struct Case {
    const char* what;
    std::function<void(std::vector<RawBlock>&)> edit;
    const char* box;
  };
  const std::vector<Case> cases = {
      {"phase 4", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailPhase), 4); }, CHANGED_BOX},
      {"phase 1 made 2", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailPhase), 2); }, CHANGED_BOX},
      {"combat save", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, combatReplay), 1); }, CHANGED_BOX},
      {"not an e-mail game", [&](auto& b) { setByte(b, 1, offsetof(CampaignState, emailGame), 0); }, CHANGED_BOX},
      {"a base moved", [&](auto& b) { setByte(b, 19, 300 * sizeof(Location) + offsetof(Location, x), 9); },
       CHANGED_BOX},
      {"the comment in the saved-games list",
       [&](auto& b) { setByte(b, SAVE_BLOCK_DESCRIPTION, 0, 'X'); }, CHANGED_BOX},
      {"player 1's key",
       [&](auto& b) {
         flipByte(b, SAVE_BLOCK_PASSWORDS, offsetof(EmailPasswordBlock, players) + offsetof(PlayerSigningKey, publicKey));
       },
       KEY_BOX},
      {"player 1's salt",
       [&](auto& b) {
         flipByte(b, SAVE_BLOCK_PASSWORDS, offsetof(EmailPasswordBlock, players) + offsetof(PlayerSigningKey, salt));
       },
       CHANGED_BOX},
      {"signed by a player with no key", [&](auto& b) { setByte(b, SAVE_BLOCK_SEAL, 0, 2); }, CHANGED_BOX},
      {"password records taken out",
       [](auto& b) { std::erase_if(b, [](const RawBlock& r) { return r.id == SAVE_BLOCK_PASSWORDS; }); },
       NOT_SIGNED_BOX},
      {"signature taken out",
       [](auto& b) { std::erase_if(b, [](const RawBlock& r) { return r.id == SAVE_BLOCK_SEAL; }); }, NOT_SIGNED_BOX},
  };
  for (const Case& c : cases) {
    std::vector<RawBlock> blocks = sealed;
    c.edit(blocks);
    WriteRawSave(SlotFile(0), blocks);
    ReloadSlot0();
    const size_t before = Boxes().size();
    EXPECT_FALSE(CheckLoadedGamePassword()) << c.what;
    ASSERT_EQ(Boxes().size(), before + 1) << c.what;
    EXPECT_TRUE(Boxes().back().starts_with(c.box)) << c.what << ": " << Boxes().back();
  }
  // The file as it was saved plays.
  WriteRawSave(SlotFile(0), sealed);
  EXPECT_TRUE(Open("tiger")) << LastBox();
}

// A player who edits a file he was sent and signs it again with the key his own
// password gives cannot pass it off as the other player's, nor as his own where the
// phase is the other player's.
TEST_F(EmailGameLoadTest, AFileEditedAndSignedAgainByTheOtherPlayerIsRefused) {
  ZeroAllBlocks();
  FillSmallWorld();
  gCampaignState.emailGame = 1;
  StartGame("tiger");
  PlayFirstTurnToPhaseThree();
  const std::vector<RawBlock> sent = SplitBlocks(ReadDecompressed(MachineSlotFile(0, 0)));
  for (int32_t asPlayer : {1, 2}) {
    SCOPED_TRACE(asPlayer);
    std::vector<RawBlock> blocks = sent;
    BlockOf(blocks, 19)[300 * sizeof(Location) + offsetof(Location, x)] = 9;  // the second player's base moved
    WriteRawSave(MachineSlotFile(0, 0), blocks);
    SignSlot0Again("tiger", 1, asPlayer);
    ReloadSlot0();
    EXPECT_FALSE(CheckLoadedGamePassword());
    EXPECT_TRUE(LastBox().starts_with("box stays: This e-mail game cannot be played")) << LastBox();
  }
  // The file as the second player sent it plays.
  WriteRawSave(MachineSlotFile(0, 0), sent);
  EXPECT_TRUE(Open("tiger")) << LastBox();
}

// A changed program that gives the first player a new password and signs as him is
// caught on the first player's machine, which first saw his real key; his own password
// still opens the game.
TEST_F(EmailGameLoadTest, TheOpponentCannotGiveTheFirstPlayerANewPassword) {
  StartGame("tiger");
  OpenFirstTurnAsSecondPlayer("lion");
  ASSERT_TRUE(SetEmailPassword(1, "puma"));  // what a changed program could do
  gCampaignState.emailPhase = 3;
  ASSERT_TRUE(SaveGame(0));
  HandOver();
  EXPECT_FALSE(Open("puma"));
  EXPECT_TRUE(LastBox().starts_with(
      "box stays: This e-mail game cannot be played: player 1's key in its saved file is not the one this machine "
      "first saw"))
      << LastBox();
  EXPECT_FALSE(Open("tiger"));
}

TEST_F(EmailGameLoadTest, AnOlderFileOfTheGameIsRefusedOnceANewerOneWasOpened) {
  StartGame("tiger");
  SetEmailPassword(2, "lion");
  gCampaignState.emailPhase = 3;
  gCampaignState.turn = 4;
  ASSERT_TRUE(SaveGame(0));
  fs::copy_file(SlotFile(0), SlotFile(7));
  gCampaignState.turn = 5;
  ASSERT_TRUE(SaveGame(0));
  ASSERT_TRUE(Open("tiger")) << LastBox();
  EXPECT_TRUE(Open("tiger")) << "the same file again";
  fs::copy_file(SlotFile(7), SlotFile(0), fs::copy_options::overwrite_existing);
  EXPECT_FALSE(Open("tiger"));
  EXPECT_EQ(LastBox(),
            "box stays: This e-mail game cannot be played: this file (turn 4, phase 3) is older than the newest this "
            "machine opened (turn 5, phase 3).");
}

TEST_F(EmailGameLoadTest, ADamagedRecordOfTheGameOnThisMachineIsNamed) {
  StartGame("tiger");
  ASSERT_TRUE(SaveGame(0));
  std::vector<fs::path> records;
  for (const auto& entry : fs::directory_iterator(SaveFolder())) {
    if (entry.path().extension() == ".rec") records.push_back(entry.path());
  }
  ASSERT_EQ(records.size(), 1u);
  fs::resize_file(records[0], 10);
  EXPECT_FALSE(Open("tiger"));
  EXPECT_NE(LastBox().find(records[0].filename().string()), std::string::npos) << LastBox();
  EXPECT_NE(LastBox().find("is damaged"), std::string::npos) << LastBox();
}

TEST_F(EmailGameLoadTest, PhaseThreeWritesASignedCombatSaveThatEitherPlayerWatches) {
  StartGame("tiger");
  PlayFirstTurnToPhaseThree();
  ASSERT_TRUE(Open("tiger")) << LastBox();
  EXPECT_EQ(gCampaignState.combatReplay, 0);
  ASSERT_TRUE(fs::exists(SlotFile(1)));
  ForgetEmailGameKey();
  ZeroAllBlocks();
  ASSERT_TRUE(LoadGame(1, false)) << GetLoadGameFault();
  EXPECT_EQ(gCampaignState.combatReplay, 1);
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0) << "no clear password travels";
  screen_.ThenAnswerText("lion");
  EXPECT_TRUE(CheckLoadedGamePassword()) << LastBox();
  ForgetEmailGameKey();
  screen_.ThenAnswerText("puma");
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(LastBox(), "box stays: Wrong password.");
}

TEST_F(EmailGameLoadTest, ACombatSaveThatCannotBeWrittenIsToldAndTheGameGoesOn) {
  StartGame("tiger");
  PlayFirstTurnToPhaseThree();
  fs::create_directory(SlotFile(1));  // no file can be put in its place
  EXPECT_TRUE(Open("tiger")) << LastBox();
  EXPECT_EQ(gCampaignState.combatReplay, 0);
  EXPECT_TRUE(LastBox().find("Error: failed to save game ") != std::string::npos) << LastBox();
  EXPECT_TRUE(LastBox().find("qvz001.sav") != std::string::npos) << "the box names the file: " << LastBox();
}

// A save made before saves were signed cannot be told from one whose signature was
// taken away, so it is refused, before any password is asked.
TEST_F(EmailGameLoadTest, AnOlderUnsignedEmailSaveIsRefused) {
  StoreOldPasswordRecord(1, "tiger");
  ASSERT_TRUE(SaveGame(0));
  ReloadSlot0();
  EXPECT_FALSE(CheckLoadedGamePassword());
  EXPECT_EQ(screen_.StepsLeft(), 0u);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Boxes()[0].starts_with(NOT_SIGNED_BOX)) << Boxes()[0];
}

TEST_F(EmailGameLoadTest, AGameOutsideEmailPlayIsNotAsked) {
  gCampaignState.emailGame = 0;
  SaveAndLoad();
  EXPECT_TRUE(CheckLoadedGamePassword());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
