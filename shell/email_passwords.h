#pragma once
#include <cstdint>
#include <string>

// The passwords of the two players of an e-mail game. Only a salted, stretched hash of
// each is kept, in save block 70; the clear text never reaches the saved game.

constexpr int32_t EMAIL_PASSWORD_LENGTH = 8;  // characters that count
constexpr int32_t PASSWORD_SALT_BYTES = 16;
constexpr int32_t PASSWORD_HASH_BYTES = 32;

// How a player's hash was made. Saved games from before Argon2id hold PBKDF2 records
// (scheme 0, the reserved bytes of the time); they are checked, never written.
constexpr uint8_t PASSWORD_SCHEME_PBKDF2 = 0;
constexpr uint8_t PASSWORD_SCHEME_ARGON2ID = 1;

struct PlayerPasswordHash {
  uint8_t isSet;
  uint8_t scheme;
  uint8_t reserved2[2];
  uint32_t opsLimit;  // Argon2id passes
  uint32_t memLimit;  // Argon2id memory, bytes
  uint8_t reserved12[4];
  uint8_t salt[PASSWORD_SALT_BYTES];
  uint8_t hash[PASSWORD_HASH_BYTES];
};
static_assert(sizeof(PlayerPasswordHash) == 64);

struct EmailPasswordBlock {
  uint32_t format;      // EMAIL_PASSWORD_FORMAT once a password has been stored
  uint32_t iterations;  // rounds of the PBKDF2 records
  PlayerPasswordHash players[2];
  uint8_t reserved[120];
};
static_assert(sizeof(EmailPasswordBlock) == 256);

constexpr uint32_t EMAIL_PASSWORD_FORMAT = 0x31485750;  // "PWH1"

extern EmailPasswordBlock gEmailPasswords;

// Gives save block 70 its memory, so that it travels in saved games and is cleared
// with the game state.
void AttachEmailPasswordBlock();
// Player 1 or 2: keeps the Argon2id hash of the first 8 characters; an empty text
// leaves the player without a password. Also clears the player's old password bytes
// in the campaign state.
void SetEmailPassword(int32_t player, const std::string& typed);
// Whether the text (its first 8 characters) is the player's password. A player
// without a password is passed by an empty text only; a damaged record passes nothing.
// A match against an older record (the PBKDF2 hash, or the old password bytes of the
// campaign state) stores the password again as an Argon2id hash.
bool CheckEmailPassword(int32_t player, const std::string& typed);
