#include "shell/email_passwords.h"

#include <sodium.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/data_paths.h"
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
constexpr size_t LEGACY_FIELD_BYTES = 9;

static_assert(PASSWORD_SALT_BYTES == crypto_pwhash_SALTBYTES);
static_assert(EMAIL_PUBLIC_KEY_BYTES == crypto_sign_PUBLICKEYBYTES);
static_assert(crypto_sign_SEEDBYTES == 32);

// Block 71 of a signed save: who signed it and the signature.
constexpr int32_t SIGNATURE_OFFSET = 4;
static_assert(SAVE_SEAL_BYTES == SIGNATURE_OFFSET + crypto_sign_BYTES);

// This machine's record of one e-mail game, kept in the save folder.
struct EmailGameRecord {
  uint32_t format;  // RECORD_FORMAT
  uint8_t gameId[EMAIL_GAME_ID_BYTES];
  uint8_t keySeen[2];
  uint8_t newestPhase;
  uint8_t reserved23;
  int16_t newestTurn;
  uint8_t reserved26[2];
  uint8_t publicKeys[2][EMAIL_PUBLIC_KEY_BYTES];
};
static_assert(sizeof(EmailGameRecord) == 92);
constexpr uint32_t RECORD_FORMAT = 0x31524d51;  // "QMR1"

std::string gFault;
// The player who signs this machine's saves, and his secret key; never saved.
int32_t gSigner = 0;
uint8_t gSecretKey[crypto_sign_SECRETKEYBYTES];
// This machine's record of the game being loaded or played.
EmailGameRecord gRecord;
bool gRecordFound = false;

void StartSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) FatalError("Unable to start the password hashing");
}

bool IsPlayer(int32_t player) { return player == 1 || player == 2; }

// The characters that count: at most the first 8. A view, so that no copy of the
// password is left behind.
std::string_view Significant(std::string_view typed) {
  return typed.substr(0, std::min(typed.size(), static_cast<size_t>(EMAIL_PASSWORD_LENGTH)));
}

uint8_t* LegacyField(int32_t player) {
  return player == 1 ? gCampaignState.emailPassword1 : gCampaignState.emailPassword2;
}

bool IsAllZero(const void* bytes, size_t count) {
  const auto* at = static_cast<const uint8_t*>(bytes);
  uint8_t any = 0;
  for (size_t i = 0; i < count; ++i) any |= at[i];
  return any == 0;
}

// A key record as the game writes it; anything else is damaged and opens nothing.
bool IsKeyWhole(const PlayerSigningKey& key) {
  return key.isSet == 1 && key.opsLimit >= crypto_pwhash_OPSLIMIT_MIN && key.opsLimit <= MAX_OPS_LIMIT &&
         key.memLimit >= crypto_pwhash_MEMLIMIT_MIN && key.memLimit <= MAX_MEM_LIMIT;
}

// The key pair the password gives with the record's salt and limits.
bool DeriveKeyPair(std::string_view typed, const PlayerSigningKey& key, uint8_t* publicKey, uint8_t* secretKey) {
  const std::string_view text = Significant(typed);
  uint8_t seed[crypto_sign_SEEDBYTES];
  const bool made = crypto_pwhash(seed, sizeof seed, text.data(), text.size(), key.salt, key.opsLimit, key.memLimit,
                                   crypto_pwhash_ALG_ARGON2ID13) == 0 &&
                    crypto_sign_seed_keypair(publicKey, secretKey, seed) == 0;
  sodium_memzero(seed, sizeof seed);
  return made;
}

void SignedMessage(const uint8_t* digest, int32_t signer, uint8_t* message) {
  std::memcpy(message, digest, SAVE_DIGEST_BYTES);
  message[SAVE_DIGEST_BYTES] = static_cast<uint8_t>(signer);
}

bool MakeSignature(const uint8_t* digest, uint8_t* seal) {
  if (!IsPlayer(gSigner)) return false;
  std::memset(seal, 0, SAVE_SEAL_BYTES);
  seal[0] = static_cast<uint8_t>(gSigner);
  uint8_t message[SAVE_DIGEST_BYTES + 1];
  SignedMessage(digest, gSigner, message);
  return crypto_sign_detached(seal + SIGNATURE_OFFSET, nullptr, message, sizeof message, gSecretKey) == 0;
}

void BecomeSigner(int32_t player, const uint8_t* secretKey) {
  std::memcpy(gSecretKey, secretKey, sizeof gSecretKey);
  gSigner = player;
  SetSaveSealMaker(MakeSignature);
}

std::string RecordPath(const uint8_t* gameId) {
  char name[64] = "mail-";
  for (int32_t i = 0; i < EMAIL_GAME_ID_BYTES; ++i) {
    std::snprintf(name + 5 + 2 * i, 3, "%02x", gameId[i]);
  }
  std::strcat(name, ".rec");
  char path[DATA_PATH_SIZE] = "";
  BuildDataPath(path, DATA_PATH_SIZE, SAVE_FOLDER_KIND, true, "%s", name);
  return path;
}

bool Fail(std::string why) {
  gFault = std::move(why);
  return false;
}

constexpr const char* CANNOT_PLAY = "This e-mail game cannot be played: ";

bool Refuse(const char* format, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0) {
  char text[320];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return Fail(CANNOT_PLAY + std::string(text));
}

// Reads this machine's record of the game in gEmailPasswords; a missing one is a game
// this machine has not seen yet.
bool ReadGameRecord() {
  gRecord = EmailGameRecord{};
  gRecordFound = false;
  const std::string path = RecordPath(gEmailPasswords.gameId);
  const int32_t length = GetFileLength(path.c_str());
  if (length < 0) return true;
  EmailGameRecord read{};
  const bool whole = length == static_cast<int32_t>(sizeof read) && ReadWholeFile(path.c_str(), &read, true) != nullptr;
  if (!whole || read.format != RECORD_FORMAT || read.keySeen[0] > 1 || read.keySeen[1] > 1 ||
      std::memcmp(read.gameId, gEmailPasswords.gameId, EMAIL_GAME_ID_BYTES) != 0) {
    return Fail(CANNOT_PLAY + std::string("this machine's record of the game (") + path +
                ") is damaged. Remove it only if you trust the file you were sent.");
  }
  gRecord = read;
  gRecordFound = true;
  return true;
}

bool WriteGameRecord() {
  const std::string path = RecordPath(gRecord.gameId);
  if (WriteWholeFile(path.c_str(), &gRecord, static_cast<int32_t>(sizeof gRecord)) < 0) {
    return Fail("The record of this e-mail game could not be written (" + path + "): " + std::strerror(errno));
  }
  return true;
}

// The record's keys take those of the block that it has not seen yet.
void RecordKeys() {
  if (!gRecordFound) {
    gRecord = EmailGameRecord{};
    gRecord.format = RECORD_FORMAT;
    std::memcpy(gRecord.gameId, gEmailPasswords.gameId, EMAIL_GAME_ID_BYTES);
    gRecordFound = true;
  }
  for (int32_t p = 0; p < 2; ++p) {
    const PlayerSigningKey& key = gEmailPasswords.players[p];
    if (gRecord.keySeen[p] != 0 || key.isSet == 0) continue;
    std::memcpy(gRecord.publicKeys[p], key.publicKey, EMAIL_PUBLIC_KEY_BYTES);
    gRecord.keySeen[p] = 1;
  }
}

// The public key a player's password must give: the one this machine first saw.
const uint8_t* TrustedKey(int32_t player) {
  if (gRecordFound && gRecord.keySeen[player - 1] != 0) return gRecord.publicKeys[player - 1];
  return gEmailPasswords.players[player - 1].publicKey;
}

bool IsOlder(int32_t turn, int32_t phase, int32_t thanTurn, int32_t thanPhase) {
  return turn < thanTurn || (turn == thanTurn && phase < thanPhase);
}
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

void StartEmailGame() {
  StartSodium();
  ForgetEmailGameKey();
  gEmailPasswords = EmailPasswordBlock{};
  gEmailPasswords.format = EMAIL_SIGNED_FORMAT;
  do {
    randombytes_buf(gEmailPasswords.gameId, sizeof gEmailPasswords.gameId);
  } while (IsAllZero(gEmailPasswords.gameId, sizeof gEmailPasswords.gameId));
  gRecord = EmailGameRecord{};
  gRecordFound = false;
}

bool SetEmailPassword(int32_t player, std::string_view typed) {
  if (!IsPlayer(player)) return true;
  StartSodium();
  std::memset(LegacyField(player), 0, LEGACY_FIELD_BYTES);
  PlayerSigningKey& key = gEmailPasswords.players[player - 1];
  key = PlayerSigningKey{};
  randombytes_buf(key.salt, sizeof key.salt);
  key.opsLimit = ARGON2ID_OPS_LIMIT;
  key.memLimit = ARGON2ID_MEM_LIMIT;
  uint8_t secretKey[crypto_sign_SECRETKEYBYTES];
  if (!DeriveKeyPair(typed, key, key.publicKey, secretKey)) FatalError("Unable to hash the password");
  key.isSet = 1;
  BecomeSigner(player, secretKey);
  sodium_memzero(secretKey, sizeof secretKey);
  if (!gRecordFound && !ReadGameRecord()) return false;
  RecordKeys();
  return WriteGameRecord();
}

bool CheckLoadedEmailFile() {
  ForgetEmailGameKey();
  gFault.clear();
  StartSodium();
  const CampaignState& cs = gCampaignState;
  uint8_t digest[SAVE_DIGEST_BYTES];
  if (!GetLoadedSaveDigest(digest) || gEmailPasswords.format != EMAIL_SIGNED_FORMAT ||
      IsAllZero(gEmailPasswords.gameId, EMAIL_GAME_ID_BYTES)) {
    return Refuse("its saved file is not signed. It was changed, or saved by an older version of the game.");
  }
  const int32_t signer = gSaveSeal[0];
  if (!IsPlayer(signer) || !IsKeyWhole(gEmailPasswords.players[signer - 1])) {
    return Refuse("its saved file was changed after it was saved, or is not whole.");
  }
  if (!ReadGameRecord()) return false;
  // A key this machine has seen may not change, nor go: only its own player could
  // have made it.
  for (int32_t player : {1, 2}) {
    if (!gRecordFound || gRecord.keySeen[player - 1] == 0) continue;
    const PlayerSigningKey& key = gEmailPasswords.players[player - 1];
    if (key.isSet != 1 ||
        std::memcmp(key.publicKey, gRecord.publicKeys[player - 1], EMAIL_PUBLIC_KEY_BYTES) != 0) {
      return Refuse("player %d's key in its saved file is not the one this machine first saw for this game. The "
                    "file was changed.",
                    player);
    }
  }
  uint8_t message[SAVE_DIGEST_BYTES + 1];
  SignedMessage(digest, signer, message);
  if (crypto_sign_verify_detached(gSaveSeal + SIGNATURE_OFFSET, message, sizeof message, TrustedKey(signer)) != 0) {
    return Refuse("its saved file was changed after player %d saved it, or is not whole.", signer);
  }
  // From here the file's own fields are the signer's.
  const bool combatSave = cs.combatReplay != 0;
  if (cs.emailGame != 1 || cs.emailPhase < 1 || cs.emailPhase > 3) {
    return Refuse("its saved file is not in a phase of an e-mail game.");
  }
  // The first player makes the files of phases 1 and 2 and the combat save; the second
  // those of phase 3, and of phase 2 when he saves during his own orders.
  const bool signerPlaysPhase =
      combatSave ? signer == 1 : (cs.emailPhase == 1 ? signer == 1 : cs.emailPhase == 3 ? signer == 2 : true);
  if (!signerPlaysPhase) {
    return Refuse("its saved file was signed by player %d, who does not make the files of phase %d.", signer,
                  cs.emailPhase);
  }
  if (!combatSave && gRecordFound && IsOlder(cs.turn, cs.emailPhase, gRecord.newestTurn, gRecord.newestPhase)) {
    return Refuse("this file (turn %d, phase %d) is older than the newest this machine opened (turn %d, phase %d).",
                  cs.turn, cs.emailPhase, gRecord.newestTurn, gRecord.newestPhase);
  }
  return true;
}

bool NeedsEmailPassword(int32_t player) {
  return IsPlayer(player) && gEmailPasswords.players[player - 1].isSet == 0;
}

bool CheckEmailPassword(int32_t player, std::string_view typed) {
  if (!IsPlayer(player)) return false;
  const PlayerSigningKey& key = gEmailPasswords.players[player - 1];
  if (!IsKeyWhole(key)) return false;
  StartSodium();
  uint8_t publicKey[crypto_sign_PUBLICKEYBYTES];
  uint8_t secretKey[crypto_sign_SECRETKEYBYTES];
  const bool match = DeriveKeyPair(typed, key, publicKey, secretKey) &&
                     sodium_memcmp(publicKey, TrustedKey(player), sizeof publicKey) == 0;
  if (match) BecomeSigner(player, secretKey);
  sodium_memzero(secretKey, sizeof secretKey);
  return match;
}

bool RecordOpenedEmailGame() {
  const CampaignState& cs = gCampaignState;
  RecordKeys();
  if (cs.combatReplay == 0 && !IsOlder(cs.turn, cs.emailPhase, gRecord.newestTurn, gRecord.newestPhase)) {
    gRecord.newestTurn = cs.turn;
    gRecord.newestPhase = cs.emailPhase;
  }
  return WriteGameRecord();
}

const std::string& GetEmailGameFault() { return gFault; }

bool HasEmailGameRecords() { return !IsAllZero(&gEmailPasswords, sizeof gEmailPasswords); }

void ForgetEmailGameKey() {
  sodium_memzero(gSecretKey, sizeof gSecretKey);
  gSigner = 0;
  SetSaveSealMaker(nullptr);
}
