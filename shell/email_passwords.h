#pragma once
#include <cstdint>
#include <string_view>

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

// A player's copy of the game key: the key XOR a key derived (Argon2id) from his
// password and the salt. An all-zero salt marks a copy left open for a player who has
// not chosen his password yet: the key itself.
struct GameKeyCopy {
  uint8_t salt[PASSWORD_SALT_BYTES];
  uint8_t wrapped[PASSWORD_HASH_BYTES];
};
static_assert(sizeof(GameKeyCopy) == 48);

struct EmailPasswordBlock {
  uint32_t format;      // EMAIL_PASSWORD_FORMAT once a password has been stored
  uint32_t iterations;  // rounds of the PBKDF2 records
  PlayerPasswordHash players[2];
  GameKeyCopy keys[2];
  uint32_t sealFormat;  // EMAIL_SEAL_FORMAT once the game's saves are sealed
  uint8_t reserved[20];
};
static_assert(sizeof(EmailPasswordBlock) == 256);

constexpr uint32_t EMAIL_PASSWORD_FORMAT = 0x31485750;  // "PWH1"
constexpr uint32_t EMAIL_SEAL_FORMAT = 0x314c4553;      // "SEL1"

extern EmailPasswordBlock gEmailPasswords;

// Gives save block 70 its memory, so that it travels in saved games and is cleared
// with the game state.
void AttachEmailPasswordBlock();
// Player 1 or 2: keeps the Argon2id hash of the first 8 characters; an empty text
// leaves the player without a password. Also clears the player's old password bytes
// in the campaign state. While the game key is known, the player's copy of it is
// made under the new password.
void SetEmailPassword(int32_t player, std::string_view typed);
// Whether the text (its first 8 characters) is the player's password. A player
// without a password is passed by an empty text only; a damaged record passes nothing.
// A match against an older record (the PBKDF2 hash, or the old password bytes of the
// campaign state) stores the password again as an Argon2id hash.
bool CheckEmailPassword(int32_t player, std::string_view typed);

// The game key of the running e-mail game. Every save is sealed with it (an HMAC of
// the digest of the saved blocks), each player keeps a copy under his password, and
// a loaded e-mail game is played only once its seal has been checked with it.

// A new e-mail game: a new random key, both copies open, and the saves sealed.
void StartEmailGameKey();
// Takes the key from the player's copy with the typed password (or from an open copy)
// and checks the loaded file's seal with it; false, with the key forgotten, when the
// file holds no seal or the seal does not match.
bool OpenLoadedGameSeal(int32_t player, std::string_view typed);
// Whether the player's copy of the key is still open (no password chosen yet).
bool IsGameKeyCopyOpen(int32_t player);
// Whether the e-mail block holds anything: a file that carries it is an e-mail game's.
bool HasEmailGameRecords();
// Wipes the key and stops sealing saves.
void ForgetEmailGameKey();
