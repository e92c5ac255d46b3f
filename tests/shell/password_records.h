#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Password records as saves made before Argon2id hold them: PBKDF2-HMAC-SHA256 over
// a 16-byte salt, 10,000 rounds, the scheme byte still 0.

constexpr uint32_t OLD_PASSWORD_ROUNDS = 10000;

// One 32-byte block of PBKDF2-HMAC-SHA256.
void DeriveOldPasswordHash(const std::string& password, const uint8_t* salt, size_t saltLength, uint32_t rounds,
                           uint8_t out[32]);
// Stores the player's record (1 or 2) the way the former game wrote it.
void StoreOldPasswordRecord(int32_t player, const std::string& password);
