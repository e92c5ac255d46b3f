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
  first.insert(first.end(), {0, 0, 0, 1});
  uint8_t u[32];
  Hmac(password, first.data(), first.size(), u);
  std::memcpy(out, u, sizeof u);
  for (uint32_t i = 1; i < rounds; ++i) {
    uint8_t next[32];
    Hmac(password, u, sizeof u, next);
    std::memcpy(u, next, sizeof u);
    for (size_t k = 0; k < sizeof u; ++k) out[k] ^= u[k];
  }
}

void StoreOldPasswordRecord(int32_t player, const std::string& password) {
  if (sodium_init() < 0) return;
  PlayerPasswordHash& entry = gEmailPasswords.players[player - 1];
  entry = PlayerPasswordHash{};
  randombytes_buf(entry.salt, sizeof entry.salt);
  DeriveOldPasswordHash(password.substr(0, EMAIL_PASSWORD_LENGTH), entry.salt, sizeof entry.salt,
                        OLD_PASSWORD_ROUNDS, entry.hash);
  entry.isSet = 1;
  gEmailPasswords.format = EMAIL_PASSWORD_FORMAT;
  gEmailPasswords.iterations = OLD_PASSWORD_ROUNDS;
}
