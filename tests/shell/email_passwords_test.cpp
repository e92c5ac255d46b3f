#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <functional>
#include <string>

#include "shell/email_passwords.h"
#include "tests/shell/password_records.h"
#include "world/campaign_state.h"
#include "world/save_registry.h"

namespace {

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
  void SetUp() override {
    gEmailPasswords = EmailPasswordBlock{};
    std::memset(&gCampaignState, 0, sizeof gCampaignState);
  }
};

TEST_F(EmailPasswordTest, OnlyASaltedArgon2idHashIsKeptInTheSavedBlock) {
  AttachEmailPasswordBlock();
  const SaveBlock& block = gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PASSWORDS)];
  ASSERT_EQ(block.data, &gEmailPasswords);
  EXPECT_EQ(block.byteSize, 256);
  SetEmailPassword(1, "tiger");
  const std::string bytes(static_cast<const char*>(block.data), static_cast<size_t>(block.byteSize));
  EXPECT_EQ(bytes.find("tiger"), std::string::npos);
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0);
  const PlayerPasswordHash& entry = gEmailPasswords.players[0];
  EXPECT_EQ(entry.scheme, PASSWORD_SCHEME_ARGON2ID);
  EXPECT_EQ(entry.opsLimit, crypto_pwhash_OPSLIMIT_INTERACTIVE);
  EXPECT_EQ(entry.memLimit, crypto_pwhash_MEMLIMIT_INTERACTIVE);
  EXPECT_TRUE(CheckEmailPassword(1, "tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, "Tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, ""));
  // The second player has none yet: only an empty answer passes.
  EXPECT_TRUE(CheckEmailPassword(2, ""));
  EXPECT_FALSE(CheckEmailPassword(2, "tiger"));
  // The same password again gets a fresh salt, so the two records share nothing.
  SetEmailPassword(2, "tiger");
  const PlayerPasswordHash& second = gEmailPasswords.players[1];
  EXPECT_NE(Hex(entry.salt, sizeof entry.salt), Hex(second.salt, sizeof second.salt));
  EXPECT_NE(Hex(entry.hash, sizeof entry.hash), Hex(second.hash, sizeof second.hash));
  EXPECT_TRUE(CheckEmailPassword(2, "tiger"));
}

TEST_F(EmailPasswordTest, OnlyTheFirstEightCharactersCount) {
  SetEmailPassword(2, "longpassword");
  EXPECT_TRUE(CheckEmailPassword(2, "longpassword"));
  EXPECT_TRUE(CheckEmailPassword(2, "longpass"));
  EXPECT_TRUE(CheckEmailPassword(2, "longpassXYZ"));
  EXPECT_FALSE(CheckEmailPassword(2, "longpas"));
}

TEST_F(EmailPasswordTest, AnEmptyPasswordLeavesThePlayerWithoutOne) {
  SetEmailPassword(1, "");
  EXPECT_EQ(gEmailPasswords.players[0].isSet, 0);
  EXPECT_TRUE(CheckEmailPassword(1, ""));
}

TEST_F(EmailPasswordTest, OldSavedBytesAreCheckedOnceAndTurnedIntoAHash) {
  // "abc" kept with 50 added to each code, as older saved games hold it.
  const char* old = "abc";
  for (int i = 0; i < 3; ++i) gCampaignState.emailPassword1[i] = static_cast<uint8_t>(old[i] + 50);
  EXPECT_FALSE(CheckEmailPassword(1, "abd"));
  EXPECT_TRUE(CheckEmailPassword(1, "abc"));
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0);
  EXPECT_EQ(gEmailPasswords.players[0].isSet, 1);
  EXPECT_EQ(gEmailPasswords.players[0].scheme, PASSWORD_SCHEME_ARGON2ID);
  EXPECT_TRUE(CheckEmailPassword(1, "abc"));
}

TEST(OldPasswordRecord, IsThePbkdf2OfTheFormerSaves) {
  // PBKDF2-HMAC-SHA256, password "password", salt "salt", 2 rounds: a published vector.
  uint8_t out[32];
  DeriveOldPasswordHash("password", reinterpret_cast<const uint8_t*>("salt"), 4, 2, out);
  EXPECT_EQ(Hex(out, 32), "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST_F(EmailPasswordTest, APbkdf2RecordOfAnOlderSaveStillChecksAndIsRehashedOnItsFirstMatch) {
  StoreOldPasswordRecord(1, "longpassword");
  StoreOldPasswordRecord(2, "lion");
  EXPECT_FALSE(CheckEmailPassword(1, "longpas"));
  EXPECT_FALSE(CheckEmailPassword(1, ""));
  EXPECT_EQ(gEmailPasswords.players[0].scheme, PASSWORD_SCHEME_PBKDF2);  // a miss changes nothing
  EXPECT_TRUE(CheckEmailPassword(1, "longpassXYZ"));
  EXPECT_EQ(gEmailPasswords.players[0].scheme, PASSWORD_SCHEME_ARGON2ID);
  EXPECT_TRUE(CheckEmailPassword(1, "longpass"));
  EXPECT_FALSE(CheckEmailPassword(1, "longpas"));
  // The other player's old record is untouched and still checks with its rounds.
  EXPECT_EQ(gEmailPasswords.players[1].scheme, PASSWORD_SCHEME_PBKDF2);
  EXPECT_FALSE(CheckEmailPassword(2, "tiger"));
  EXPECT_TRUE(CheckEmailPassword(2, "lion"));
}

TEST_F(EmailPasswordTest, ADamagedRecordRefusesEveryAnswer) {
  const struct {
    const char* damage;
    bool oldRecord;
    std::function<void(EmailPasswordBlock&)> apply;
  } cases[] = {
      {"no rounds", true, [](EmailPasswordBlock& b) { b.iterations = 0; }},
      {"endless rounds", true, [](EmailPasswordBlock& b) { b.iterations = 0xFFFFFFFF; }},
      {"Argon2id limits on an old record", true, [](EmailPasswordBlock& b) { b.players[0].opsLimit = 2; }},
      {"no passes", false, [](EmailPasswordBlock& b) { b.players[0].opsLimit = 0; }},
      {"endless passes", false, [](EmailPasswordBlock& b) { b.players[0].opsLimit = 0xFFFFFFFF; }},
      {"too little memory", false, [](EmailPasswordBlock& b) { b.players[0].memLimit = 1024; }},
      {"too much memory", false, [](EmailPasswordBlock& b) { b.players[0].memLimit = 0xFFFFFFFF; }},
      {"unknown scheme", false, [](EmailPasswordBlock& b) { b.players[0].scheme = 7; }},
      {"set flag out of range", false, [](EmailPasswordBlock& b) { b.players[0].isSet = 5; }},
      {"set flag lost", false, [](EmailPasswordBlock& b) { b.players[0].isSet = 0; }},
      {"format lost", false, [](EmailPasswordBlock& b) { b.format = 0; }},
      {"unknown format", false, [](EmailPasswordBlock& b) { b.format = 0x32485750; }},
      {"hash changed", false, [](EmailPasswordBlock& b) { b.players[0].hash[5] ^= 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    gEmailPasswords = EmailPasswordBlock{};
    if (c.oldRecord)
      StoreOldPasswordRecord(1, "tiger");
    else
      SetEmailPassword(1, "tiger");
    c.apply(gEmailPasswords);
    for (const char* answer : {"tiger", "", "x"}) EXPECT_FALSE(CheckEmailPassword(1, answer)) << '"' << answer << '"';
  }
}

}  // namespace
