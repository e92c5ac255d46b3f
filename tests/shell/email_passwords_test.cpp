/*
 * Checks how an e-mail game turns a password into a signing key record, and when an answer is
 * accepted against that record. Each fixture test starts a new e-mail game on an empty
 * gEmailPasswords block in a temporary data folder, sets passwords with SetEmailPassword and tries
 * answers with CheckEmailPassword. The hash of the older password records is checked separately,
 * without the fixture, against a known result.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/data_paths.h"
#include "shell/email_passwords.h"
#include "tests/support/game_folders.h"
#include "tests/shell/password_records.h"
#include "tests/support/temp_folder.h"
#include "world/campaign_state.h"
#include "world/save_registry.h"

namespace {

// Writes two digits per byte, high half first: 0xae gives 10 and 14, so "ae".
std::string Hex(const uint8_t* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}

class EmailPasswordTest : public ::testing::Test {
 protected:
  // StartEmailGame comes last, so it finds the folders set and both global blocks cleared.
  void SetUp() override {
    std::filesystem::create_directories(folder_.Path() / "save");
    SetFolderTable(&GAME_FOLDERS);
    SetBaseFolders(folder_.Str().c_str(), nullptr);
    gEmailPasswords = EmailPasswordBlock{};
    std::memset(&gCampaignState, 0, sizeof gCampaignState);
    StartEmailGame();
  }
  // The folder settings are global and would otherwise still name this test's temporary folder.
  void TearDown() override {
    ForgetEmailGameKey();
    SetBaseFolders(nullptr, nullptr);
    SetFolderTable(nullptr);
  }
  TempFolder folder_;
};

TEST_F(EmailPasswordTest, OnlyASaltAndAPublicKeyAreKeptInTheSavedBlock) {
  AttachEmailPasswordBlock();
  const SaveBlock& block = gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PASSWORDS)];
  ASSERT_EQ(block.data, &gEmailPasswords);
  EXPECT_EQ(block.byteSize, 256);
  for (int i = 0; i < 3; ++i) gCampaignState.emailPassword1[i] = 'x';
  ASSERT_TRUE(SetEmailPassword(1, "tiger"));
  // Built with an explicit length, because a zero byte in the block would end a plain C string and
  // hide what follows from the search.
  const std::string bytes(static_cast<const char*>(block.data), static_cast<size_t>(block.byteSize));
  EXPECT_EQ(bytes.find("tiger"), std::string::npos);
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0) << "the old clear bytes are wiped";
  // Players count from 1 and the array from 0, so player 1 has entry 0.
  const PlayerSigningKey& first = gEmailPasswords.players[0];
  EXPECT_EQ(first.isSet, 1);
  EXPECT_EQ(first.opsLimit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
  EXPECT_EQ(first.memLimit, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  EXPECT_TRUE(CheckEmailPassword(1, "tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, "Tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, ""));
  EXPECT_TRUE(NeedsEmailPassword(2));
  EXPECT_FALSE(CheckEmailPassword(2, "")) << "a player without a key opens nothing";
  // The same password again gets a fresh salt, so the two keys share nothing.
  ASSERT_TRUE(SetEmailPassword(2, "tiger"));
  const PlayerSigningKey& second = gEmailPasswords.players[1];
  EXPECT_NE(Hex(first.salt, sizeof first.salt), Hex(second.salt, sizeof second.salt));
  EXPECT_NE(Hex(first.publicKey, sizeof first.publicKey), Hex(second.publicKey, sizeof second.publicKey));
  EXPECT_TRUE(CheckEmailPassword(2, "tiger"));
  EXPECT_FALSE(NeedsEmailPassword(2));
}

// "longpassword" counts as "longpass", so "longpassXYZ" opens it too, while the seven characters
// of "longpas" do not. For an empty password isSet is still 1, which tells it from a player who
// has chosen none.
TEST_F(EmailPasswordTest, OnlyTheFirstEightCharactersCountAndAnEmptyPasswordIsAChoiceToo) {
  ASSERT_TRUE(SetEmailPassword(2, "longpassword"));
  EXPECT_TRUE(CheckEmailPassword(2, "longpassword"));
  EXPECT_TRUE(CheckEmailPassword(2, "longpass"));
  EXPECT_TRUE(CheckEmailPassword(2, "longpassXYZ"));
  EXPECT_FALSE(CheckEmailPassword(2, "longpas"));
  ASSERT_TRUE(SetEmailPassword(1, ""));
  EXPECT_EQ(gEmailPasswords.players[0].isSet, 1);
  EXPECT_TRUE(CheckEmailPassword(1, ""));
  EXPECT_FALSE(CheckEmailPassword(1, "x"));
}

TEST(OldPasswordRecord, IsThePbkdf2OfTheFormerSaves) {
  // PBKDF2-HMAC-SHA256, password "password", salt "salt", 2 rounds: a published vector.
  uint8_t out[32];
  // The salt length is 4, leaving out the string's terminating zero.
  DeriveOldPasswordHash("password", reinterpret_cast<const uint8_t*>("salt"), 4, 2, out);
  EXPECT_EQ(Hex(out, 32), "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST_F(EmailPasswordTest, ADamagedKeyRecordRefusesEveryAnswer) {
  // The first four cases spoil the cost figures that the key derivation takes from the record. The
  // changed salt leaves a well-formed record, but "tiger" then gives another key than the stored
  // one.
  const struct {
    const char* damage;
    std::function<void(PlayerSigningKey&)> apply;
  } cases[] = {
      {"no passes", [](PlayerSigningKey& k) { k.opsLimit = 0; }},
      {"endless passes", [](PlayerSigningKey& k) { k.opsLimit = 0xFFFFFFFF; }},
      {"too little memory", [](PlayerSigningKey& k) { k.memLimit = 1024; }},
      {"too much memory", [](PlayerSigningKey& k) { k.memLimit = 0xFFFFFFFF; }},
      {"set flag out of range", [](PlayerSigningKey& k) { k.isSet = 5; }},
      {"salt changed", [](PlayerSigningKey& k) { k.salt[0] ^= 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    // Each case starts from a fresh record, so only its own damage can cause the refusal.
    gEmailPasswords = EmailPasswordBlock{};
    StartEmailGame();
    ASSERT_TRUE(SetEmailPassword(1, "tiger"));
    c.apply(gEmailPasswords.players[0]);
    // The right password is among the answers, so a refusal comes from the damage and not from a
    // wrong guess.
    for (const char* answer : {"tiger", "", "x"}) EXPECT_FALSE(CheckEmailPassword(1, answer)) << '"' << answer << '"';
  }
}

}  // namespace
