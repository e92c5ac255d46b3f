/*
 * Writes a player's password record in the old layout straight into the bytes of gEmailPasswords,
 * with the PBKDF2 hash built up here from single HMAC calls.
 */
#include "tests/shell/password_records.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "shell/email_passwords.h"

namespace {
void Hmac(const std::string& key, const uint8_t* data, size_t length, uint8_t out[32]) {
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()), key.size());
  crypto_auth_hmacsha256_update(&state, data, length);
  crypto_auth_hmacsha256_final(&state, out);
}
}  // namespace

void DeriveOldPasswordHash(const std::string& password, const uint8_t* salt, size_t saltLength, uint32_t rounds,
                           uint8_t out[32]) {
  std::vector<uint8_t> first(salt, salt + saltLength);
  // PBKDF2 appends the block number, big-endian, to the salt. One HMAC-SHA256 block already fills
  // the 32 bytes of out, so only block 1 is worked out.
  first.insert(first.end(), {0, 0, 0, 1});
  uint8_t u[32];
  Hmac(password, first.data(), first.size(), u);
  std::memcpy(out, u, sizeof u);
  // The HMAC above counts as the first round, so 10,000 rounds make 9,999 passes here.
  for (uint32_t i = 1; i < rounds; ++i) {
    uint8_t next[32];
    Hmac(password, u, sizeof u, next);
    std::memcpy(u, next, sizeof u);
    for (size_t k = 0; k < sizeof u; ++k) out[k] ^= u[k];
  }
}

void StoreOldPasswordRecord(int32_t player, const std::string& password) {
  if (sodium_init() < 0) return;
  // The former layout of block 70: format, rounds, then a 64-byte record a player
  // (set flag, scheme, limits, salt at 16, hash at 32).
  constexpr uint32_t OLD_FORMAT = 0x31485750;  // "PWH1"
  auto* block = reinterpret_cast<uint8_t*>(&gEmailPasswords);
  // Players count from 1 after the 8 header bytes: player 1 starts at byte 8, player 2 at byte 72.
  uint8_t* entry = block + 8 + 64 * (player - 1);
  std::memset(entry, 0, 64);
  randombytes_buf(entry + 16, 16);
  DeriveOldPasswordHash(password.substr(0, EMAIL_PASSWORD_LENGTH), entry + 16, 16, OLD_PASSWORD_ROUNDS, entry + 32);
  entry[0] = 1;
  std::memcpy(block, &OLD_FORMAT, sizeof OLD_FORMAT);
  std::memcpy(block + 4, &OLD_PASSWORD_ROUNDS, sizeof OLD_PASSWORD_ROUNDS);
}
