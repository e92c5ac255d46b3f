#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The players of an e-mail game and the signatures of its files. Each player's
// password gives him a signing key pair (Argon2id over the password and his own random
// salt makes the seed); the file keeps only the salt and the public key. Every save of
// the game is signed by the player who made it, over every block the file holds, and
// each machine keeps a record of the game beside its saves: the players' public keys
// as it first saw them and the newest turn and phase it opened. Neither the password
// nor any key that signs travels in a file.

constexpr int32_t EMAIL_PASSWORD_LENGTH = 8;  // characters that count
constexpr int32_t PASSWORD_SALT_BYTES = 16;
constexpr int32_t EMAIL_PUBLIC_KEY_BYTES = 32;
constexpr int32_t EMAIL_GAME_ID_BYTES = 16;

struct PlayerSigningKey {
  uint8_t isSet;  // 1 once the player has chosen his password (an empty one too)
  uint8_t reserved1[3];
  uint32_t opsLimit;  // Argon2id passes
  uint32_t memLimit;  // Argon2id memory, bytes
  uint8_t reserved12[4];
  uint8_t salt[PASSWORD_SALT_BYTES];
  uint8_t publicKey[EMAIL_PUBLIC_KEY_BYTES];
};
static_assert(sizeof(PlayerSigningKey) == 64);

// Save block 70; all zero outside e-mail play, so other saves keep their bytes.
struct EmailPasswordBlock {
  uint32_t format;  // EMAIL_SIGNED_FORMAT in a signed e-mail game
  uint8_t gameId[EMAIL_GAME_ID_BYTES];
  uint8_t reserved20[12];
  PlayerSigningKey players[2];
  uint8_t reserved[96];
};
static_assert(sizeof(EmailPasswordBlock) == 256);

constexpr uint32_t EMAIL_SIGNED_FORMAT = 0x32474953;  // "SIG2"

extern EmailPasswordBlock gEmailPasswords;

// Gives save block 70 its memory, so that it travels in saved games and is cleared
// with the game state.
void AttachEmailPasswordBlock();

// A new e-mail game: a new game id, no player keys yet, nothing signed.
void StartEmailGame();
// Player 1 or 2 chooses his password (its first 8 characters count; an empty one is
// allowed and protects nothing): a new salt and key pair, the public key kept in the
// block, this machine's record of the game updated, and the player becomes the one
// who signs this machine's saves. Also clears the player's old password bytes in the
// campaign state. False, with the reason in GetEmailGameFault, when the machine's
// record could not be written (the key is set all the same).
bool SetEmailPassword(int32_t player, std::string_view typed);

// The checks of a loaded e-mail game's file, before anyone is asked a password: it is
// signed by a player the file's phase allows, the signature verifies under the key this
// machine first saw for him, neither player's key differs from the one first seen, and
// (but for a combat save) it is not older than the newest turn and phase this machine
// opened. False with the reason in GetEmailGameFault.
bool CheckLoadedEmailFile();
// Whether the player has chosen no password yet in the loaded game.
bool NeedsEmailPassword(int32_t player);
// Whether the typed text is the password of the player: it gives the public key this
// machine (or, the first time, the file) holds for him. On a match the player signs
// this machine's saves from now on.
bool CheckEmailPassword(int32_t player, std::string_view typed);
// Once the loaded game is opened by its player: this machine's record takes the keys
// of the file and, unless the file is a combat save, its turn and phase as the newest
// opened. False, with the reason in GetEmailGameFault, when the record cannot be written.
bool RecordOpenedEmailGame();
// Why the last check or record failed, in words for the player.
const std::string& GetEmailGameFault();

// Whether the e-mail block holds anything: a file that carries it is an e-mail game's.
bool HasEmailGameRecords();
// Wipes the signing key and stops signing saves.
void ForgetEmailGameKey();
