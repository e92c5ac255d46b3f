#pragma once
#include <cstdint>
#include <string>

// The passwords of the two players of an e-mail game. Only a salted, stretched hash of
// each is kept, in save block 70; the clear text never reaches the saved game.

constexpr int32_t EMAIL_PASSWORD_LENGTH = 8;  // characters that count
constexpr int32_t PASSWORD_SALT_BYTES = 16;
constexpr int32_t PASSWORD_HASH_BYTES = 32;

struct PlayerPasswordHash {
  uint8_t isSet;
  uint8_t reserved[15];
  uint8_t salt[PASSWORD_SALT_BYTES];
  uint8_t hash[PASSWORD_HASH_BYTES];
};
static_assert(sizeof(PlayerPasswordHash) == 64);

struct EmailPasswordBlock {
  uint32_t format;  // EMAIL_PASSWORD_FORMAT once a password has been stored
  uint32_t iterations;
  PlayerPasswordHash players[2];
  uint8_t reserved[120];
};
static_assert(sizeof(EmailPasswordBlock) == 256);

extern EmailPasswordBlock gEmailPasswords;

// Gives save block 70 its memory, so that it travels in saved games and is cleared
// with the game state.
void AttachEmailPasswordBlock();
// Player 1 or 2: keeps the hash of the first 8 characters; an empty text leaves the
// player without a password. Also clears the player's old password bytes in the
// campaign state.
void SetEmailPassword(int32_t player, const std::string& typed);
// Whether the text (its first 8 characters) is the player's password. A player
// without a password is passed by an empty text only. Saved games that still carry
// the old password bytes are checked against them, and a match turns them into a hash.
bool CheckEmailPassword(int32_t player, const std::string& typed);

// SHA-256 and PBKDF2-HMAC-SHA256 (exposed for their tests).
void Sha256(const uint8_t* data, size_t length, uint8_t out[32]);
void DerivePasswordHash(const std::string& password, const uint8_t* salt, size_t saltLength, uint32_t iterations,
                        uint8_t out[32]);
