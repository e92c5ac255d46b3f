#include "shell/email_passwords.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>

#include "engine/fatal_error.h"
#include "world/campaign_state.h"
#include "world/save_registry.h"
#include "world/saved_game.h"

EmailPasswordBlock gEmailPasswords;

namespace {
// The interactive limits: a check takes a fraction of a second and 64 MiB.
constexpr uint32_t ARGON2ID_OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr uint32_t ARGON2ID_MEM_LIMIT = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// A damaged record must neither pass everything nor hang the game: limits beyond
// these are refused unchecked.
constexpr uint32_t MAX_OPS_LIMIT = crypto_pwhash_OPSLIMIT_SENSITIVE;
constexpr uint32_t MAX_MEM_LIMIT = crypto_pwhash_MEMLIMIT_MODERATE;
constexpr uint32_t MAX_ITERATIONS = 1000000;
// The old format kept each character with this added to its code.
constexpr int32_t LEGACY_CODE_OFFSET = 50;
constexpr size_t LEGACY_FIELD_BYTES = 9;

static_assert(PASSWORD_SALT_BYTES == crypto_pwhash_SALTBYTES);
static_assert(PASSWORD_HASH_BYTES == crypto_auth_hmacsha256_BYTES);
static_assert(EMAIL_PASSWORD_LENGTH <= crypto_auth_hmacsha256_KEYBYTES);

enum class RecordKind { NONE, PBKDF2, ARGON2ID, DAMAGED };

void StartSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) FatalError("Unable to start the password hashing");
}

// The characters that count: at most the first 8. A view, so that no copy of the
// password is left behind.
std::string_view Significant(std::string_view typed) {
  return typed.substr(0, std::min(typed.size(), static_cast<size_t>(EMAIL_PASSWORD_LENGTH)));
}

uint8_t* LegacyField(int32_t player) {
  return player == 1 ? gCampaignState.emailPassword1 : gCampaignState.emailPassword2;
}

// The old bytes of a saved game: the stored text with the offset taken off, or as
// they stand; either passes over the first 8 characters.
bool MatchesLegacy(const uint8_t* field, std::string_view typed) {
  char shifted[LEGACY_FIELD_BYTES] = {};
  char plain[LEGACY_FIELD_BYTES] = {};
  char text[LEGACY_FIELD_BYTES] = {};
  for (size_t i = 0; i < EMAIL_PASSWORD_LENGTH && field[i] != 0; ++i) {
    shifted[i] = static_cast<char>(field[i] - LEGACY_CODE_OFFSET);
    plain[i] = static_cast<char>(field[i]);
  }
  const std::string_view significant = Significant(typed);
  std::memcpy(text, significant.data(), significant.size());
  const bool match = std::strncmp(text, shifted, EMAIL_PASSWORD_LENGTH) == 0 ||
                     std::strncmp(text, plain, EMAIL_PASSWORD_LENGTH) == 0;
  sodium_memzero(shifted, sizeof shifted);
  sodium_memzero(plain, sizeof plain);
  sodium_memzero(text, sizeof text);
  return match;
}

bool IsPlayer(int32_t player) { return player == 1 || player == 2; }

bool IsAllZero(const PlayerPasswordHash& entry) {
  static const PlayerPasswordHash NONE{};
  return std::memcmp(&entry, &NONE, sizeof entry) == 0;
}

// What a player's record holds. Anything that no version of the game writes is
// damaged, and a damaged record passes no answer, not even an empty one.
RecordKind ClassifyRecord(const PlayerPasswordHash& entry) {
  const uint32_t format = gEmailPasswords.format;
  if (format != 0 && format != EMAIL_PASSWORD_FORMAT) return RecordKind::DAMAGED;
  if (IsAllZero(entry)) return RecordKind::NONE;
  if (format == 0 || entry.isSet != 1) return RecordKind::DAMAGED;
  if (entry.scheme == PASSWORD_SCHEME_PBKDF2) {
    const uint32_t iterations = gEmailPasswords.iterations;
    const bool valid = iterations >= 1 && iterations <= MAX_ITERATIONS && entry.opsLimit == 0 && entry.memLimit == 0;
    return valid ? RecordKind::PBKDF2 : RecordKind::DAMAGED;
  }
  if (entry.scheme == PASSWORD_SCHEME_ARGON2ID) {
    const bool valid = entry.opsLimit >= crypto_pwhash_OPSLIMIT_MIN && entry.opsLimit <= MAX_OPS_LIMIT &&
                       entry.memLimit >= crypto_pwhash_MEMLIMIT_MIN && entry.memLimit <= MAX_MEM_LIMIT;
    return valid ? RecordKind::ARGON2ID : RecordKind::DAMAGED;
  }
  return RecordKind::DAMAGED;
}

bool HashArgon2id(std::string_view text, const uint8_t* salt, uint32_t opsLimit, uint32_t memLimit,
                  uint8_t out[PASSWORD_HASH_BYTES]) {
  return crypto_pwhash(out, PASSWORD_HASH_BYTES, text.data(), text.size(), salt, opsLimit, memLimit,
                       crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool MatchesArgon2id(const PlayerPasswordHash& entry, std::string_view text) {
  uint8_t hash[PASSWORD_HASH_BYTES];
  const bool match = HashArgon2id(text, entry.salt, entry.opsLimit, entry.memLimit, hash) &&
                     sodium_memcmp(hash, entry.hash, sizeof hash) == 0;
  sodium_memzero(hash, sizeof hash);
  return match;
}

// PBKDF2-HMAC-SHA256, one block, as older saves hold it. The password (at most 8
// characters) is the HMAC key; padded with zeros to the key size it keys the same
// HMAC, since HMAC pads a short key with zeros itself.
bool MatchesPbkdf2(const PlayerPasswordHash& entry, std::string_view text, uint32_t iterations) {
  uint8_t key[crypto_auth_hmacsha256_KEYBYTES] = {};
  std::memcpy(key, text.data(), text.size());
  uint8_t first[PASSWORD_SALT_BYTES + 4] = {};
  std::memcpy(first, entry.salt, PASSWORD_SALT_BYTES);
  first[PASSWORD_SALT_BYTES + 3] = 1;  // block index 1, big-endian
  uint8_t u[PASSWORD_HASH_BYTES];
  uint8_t next[PASSWORD_HASH_BYTES];
  uint8_t result[PASSWORD_HASH_BYTES];
  crypto_auth_hmacsha256(u, first, sizeof first, key);
  std::memcpy(result, u, sizeof result);
  for (uint32_t i = 1; i < iterations; ++i) {
    crypto_auth_hmacsha256(next, u, sizeof u, key);
    std::memcpy(u, next, sizeof u);
    for (size_t k = 0; k < sizeof result; ++k) result[k] ^= u[k];
  }
  const bool match = sodium_memcmp(result, entry.hash, sizeof result) == 0;
  sodium_memzero(key, sizeof key);
  sodium_memzero(u, sizeof u);
  sodium_memzero(next, sizeof next);
  sodium_memzero(result, sizeof result);
  return match;
}
// The running e-mail game's key; never saved, wiped when the game is left.
uint8_t gGameKey[crypto_auth_hmacsha256_KEYBYTES];
bool gGameKeyKnown = false;

static_assert(sizeof gGameKey == PASSWORD_HASH_BYTES);

bool IsAllZero(const uint8_t* bytes, size_t count) {
  uint8_t any = 0;
  for (size_t i = 0; i < count; ++i) any |= bytes[i];
  return any == 0;
}

// The key a player's copy of the game key is wrapped with.
bool DeriveWrappingKey(std::string_view text, const uint8_t* salt, uint8_t out[PASSWORD_HASH_BYTES]) {
  return HashArgon2id(text, salt, ARGON2ID_OPS_LIMIT, ARGON2ID_MEM_LIMIT, out);
}

void XorInto(uint8_t* into, const uint8_t* a, const uint8_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) into[i] = static_cast<uint8_t>(a[i] ^ b[i]);
}

// Makes the player's copy of the game key under the password, with a new salt.
void WrapGameKey(int32_t player, std::string_view text) {
  GameKeyCopy& copy = gEmailPasswords.keys[player - 1];
  uint8_t wrapping[PASSWORD_HASH_BYTES];
  do {
    randombytes_buf(copy.salt, sizeof copy.salt);
  } while (IsAllZero(copy.salt, sizeof copy.salt));
  if (!DeriveWrappingKey(text, copy.salt, wrapping)) FatalError("Unable to hash the password");
  XorInto(copy.wrapped, gGameKey, wrapping, sizeof copy.wrapped);
  sodium_memzero(wrapping, sizeof wrapping);
}

bool MakeSeal(const uint8_t* digest, uint8_t* seal) {
  if (!gGameKeyKnown) return false;
  return crypto_auth_hmacsha256(seal, digest, SAVE_SEAL_BYTES, gGameKey) == 0;
}

static_assert(SAVE_SEAL_BYTES == crypto_auth_hmacsha256_BYTES);
}  // namespace

void AttachEmailPasswordBlock() {
  const int32_t index = FindSaveBlock(SAVE_BLOCK_PASSWORDS);
  if (index < 0) return;
  SaveBlock& block = gSaveBlocks[index];
  block.byteSize = static_cast<int32_t>(sizeof gEmailPasswords);
  block.maxSize = static_cast<int32_t>(sizeof gEmailPasswords);
  block.data = &gEmailPasswords;
  block.flag = 1;
}

void SetEmailPassword(int32_t player, std::string_view typed) {
  if (!IsPlayer(player)) return;
  std::memset(LegacyField(player), 0, LEGACY_FIELD_BYTES);
  PlayerPasswordHash& entry = gEmailPasswords.players[player - 1];
  entry = PlayerPasswordHash{};
  const std::string_view text = Significant(typed);
  StartSodium();
  // A player without a password keeps a copy too: the empty text opens it.
  if (gGameKeyKnown) WrapGameKey(player, text);
  if (text.empty()) return;
  randombytes_buf(entry.salt, sizeof entry.salt);
  if (!HashArgon2id(text, entry.salt, ARGON2ID_OPS_LIMIT, ARGON2ID_MEM_LIMIT, entry.hash))
    FatalError("Unable to hash the password");
  gEmailPasswords.format = EMAIL_PASSWORD_FORMAT;
  entry.scheme = PASSWORD_SCHEME_ARGON2ID;
  entry.opsLimit = ARGON2ID_OPS_LIMIT;
  entry.memLimit = ARGON2ID_MEM_LIMIT;
  entry.isSet = 1;
}

bool CheckEmailPassword(int32_t player, std::string_view typed) {
  if (!IsPlayer(player)) return false;
  const PlayerPasswordHash& entry = gEmailPasswords.players[player - 1];
  const std::string_view text = Significant(typed);
  switch (ClassifyRecord(entry)) {
    case RecordKind::ARGON2ID:
      StartSodium();
      return MatchesArgon2id(entry, text);
    case RecordKind::PBKDF2:
      StartSodium();
      if (!MatchesPbkdf2(entry, text, gEmailPasswords.iterations)) return false;
      SetEmailPassword(player, text);
      return true;
    case RecordKind::NONE: {
      uint8_t* legacy = LegacyField(player);
      if (!MatchesLegacy(legacy, typed)) return false;
      if (legacy[0] != 0) SetEmailPassword(player, typed);
      return true;
    }
    case RecordKind::DAMAGED: break;
  }
  return false;
}

void StartEmailGameKey() {
  StartSodium();
  crypto_auth_hmacsha256_keygen(gGameKey);
  gGameKeyKnown = true;
  for (GameKeyCopy& copy : gEmailPasswords.keys) {
    std::memset(copy.salt, 0, sizeof copy.salt);
    std::memcpy(copy.wrapped, gGameKey, sizeof copy.wrapped);
  }
  gEmailPasswords.sealFormat = EMAIL_SEAL_FORMAT;
  SetSaveSealMaker(MakeSeal);
}

bool IsGameKeyCopyOpen(int32_t player) {
  return IsPlayer(player) && IsAllZero(gEmailPasswords.keys[player - 1].salt, PASSWORD_SALT_BYTES);
}

bool OpenLoadedGameSeal(int32_t player, std::string_view typed) {
  ForgetEmailGameKey();
  uint8_t digest[SAVE_SEAL_BYTES];
  if (!IsPlayer(player) || gEmailPasswords.sealFormat != EMAIL_SEAL_FORMAT || !GetLoadedSaveDigest(digest)) {
    return false;
  }
  StartSodium();
  const GameKeyCopy& copy = gEmailPasswords.keys[player - 1];
  if (IsGameKeyCopyOpen(player)) {
    std::memcpy(gGameKey, copy.wrapped, sizeof gGameKey);
  } else {
    uint8_t wrapping[PASSWORD_HASH_BYTES];
    if (!DeriveWrappingKey(Significant(typed), copy.salt, wrapping)) return false;
    XorInto(gGameKey, copy.wrapped, wrapping, sizeof gGameKey);
    sodium_memzero(wrapping, sizeof wrapping);
  }
  if (crypto_auth_hmacsha256_verify(gSaveSeal, digest, sizeof digest, gGameKey) != 0) {
    sodium_memzero(gGameKey, sizeof gGameKey);
    return false;
  }
  gGameKeyKnown = true;
  SetSaveSealMaker(MakeSeal);
  return true;
}

bool HasEmailGameRecords() {
  return !IsAllZero(reinterpret_cast<const uint8_t*>(&gEmailPasswords), sizeof gEmailPasswords);
}

void ForgetEmailGameKey() {
  sodium_memzero(gGameKey, sizeof gGameKey);
  gGameKeyKnown = false;
  SetSaveSealMaker(nullptr);
}
