#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/email_passwords.h"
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

TEST(PasswordHash, KnownAnswers) {
  uint8_t out[32];
  Sha256(reinterpret_cast<const uint8_t*>("abc"), 3, out);
  EXPECT_EQ(Hex(out, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string longText = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  Sha256(reinterpret_cast<const uint8_t*>(longText.data()), longText.size(), out);
  EXPECT_EQ(Hex(out, 32), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // PBKDF2-HMAC-SHA256, password "password", salt "salt", 2 iterations.
  DerivePasswordHash("password", reinterpret_cast<const uint8_t*>("salt"), 4, 2, out);
  EXPECT_EQ(Hex(out, 32), "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
}

TEST_F(EmailPasswordTest, OnlyASaltedHashIsKeptInTheSavedBlock) {
  AttachEmailPasswordBlock();
  const SaveBlock& block = gSaveBlocks[FindSaveBlock(SAVE_BLOCK_PASSWORDS)];
  ASSERT_EQ(block.data, &gEmailPasswords);
  EXPECT_EQ(block.byteSize, 256);
  SetEmailPassword(1, "tiger");
  const std::string bytes(static_cast<const char*>(block.data), static_cast<size_t>(block.byteSize));
  EXPECT_EQ(bytes.find("tiger"), std::string::npos);
  for (uint8_t b : gCampaignState.emailPassword1) EXPECT_EQ(b, 0);
  EXPECT_TRUE(CheckEmailPassword(1, "tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, "Tiger"));
  EXPECT_FALSE(CheckEmailPassword(1, ""));
  // The second player has none yet: only an empty answer passes.
  EXPECT_TRUE(CheckEmailPassword(2, ""));
  EXPECT_FALSE(CheckEmailPassword(2, "tiger"));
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
  EXPECT_TRUE(CheckEmailPassword(1, "abc"));
}

TEST_F(EmailPasswordTest, ADamagedIterationCountRefusesEveryAnswer) {
  SetEmailPassword(1, "tiger");
  gEmailPasswords.iterations = 0;
  EXPECT_FALSE(CheckEmailPassword(1, "tiger"));
  gEmailPasswords.iterations = 0xFFFFFFFF;
  EXPECT_FALSE(CheckEmailPassword(1, "tiger"));
}

}  // namespace
