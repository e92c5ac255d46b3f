#include "shell/email_passwords.h"

#include <array>
#include <cstring>
#include <random>
#include <vector>
#include <algorithm>

#include "world/campaign_state.h"
#include "world/save_registry.h"

EmailPasswordBlock gEmailPasswords;

namespace {
constexpr uint32_t EMAIL_PASSWORD_FORMAT = 0x31485750;  // "PWH1"
constexpr uint32_t PASSWORD_ITERATIONS = 10000;
constexpr uint32_t MAX_ITERATIONS = 1000000;
// The old format kept each character with this added to its code.
constexpr int32_t LEGACY_CODE_OFFSET = 50;
constexpr size_t LEGACY_FIELD_BYTES = 9;

constexpr uint32_t K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(uint32_t state[8], const uint8_t block[64]) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t{block[4 * i]} << 24 | uint32_t{block[4 * i + 1]} << 16 | uint32_t{block[4 * i + 2]} << 8 |
           block[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
    const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  state[4] += e;
  state[5] += f;
  state[6] += g;
  state[7] += h;
}

using Digest = std::array<uint8_t, 32>;

Digest HmacSha256(const uint8_t* key, size_t keyLength, const uint8_t* data, size_t length) {
  uint8_t block[64] = {};
  if (keyLength > 64) {
    Sha256(key, keyLength, block);
  } else if (keyLength > 0) {
    std::memcpy(block, key, keyLength);
  }
  std::vector<uint8_t> inner(64 + length);
  for (int i = 0; i < 64; ++i) inner[static_cast<size_t>(i)] = block[i] ^ 0x36;
  if (length > 0) std::memcpy(inner.data() + 64, data, length);
  Digest innerHash{};
  Sha256(inner.data(), inner.size(), innerHash.data());
  uint8_t outer[64 + 32];
  for (int i = 0; i < 64; ++i) outer[i] = block[i] ^ 0x5c;
  std::memcpy(outer + 64, innerHash.data(), 32);
  Digest out{};
  Sha256(outer, sizeof outer, out.data());
  return out;
}

// The characters that count: at most the first 8.
std::string Significant(const std::string& typed) {
  return typed.substr(0, std::min(typed.size(), static_cast<size_t>(EMAIL_PASSWORD_LENGTH)));
}

uint8_t* LegacyField(int32_t player) {
  return player == 1 ? gCampaignState.emailPassword1 : gCampaignState.emailPassword2;
}

bool ConstantTimeEqual(const uint8_t* a, const uint8_t* b, size_t n) {
  uint8_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff = static_cast<uint8_t>(diff | (a[i] ^ b[i]));
  return diff == 0;
}

// The old bytes of a saved game: the stored text with the offset taken off, or as
// they stand; either passes over the first 8 characters.
bool MatchesLegacy(const uint8_t* field, const std::string& typed) {
  char shifted[LEGACY_FIELD_BYTES] = {};
  char plain[LEGACY_FIELD_BYTES] = {};
  for (size_t i = 0; i < EMAIL_PASSWORD_LENGTH && field[i] != 0; ++i) {
    shifted[i] = static_cast<char>(field[i] - LEGACY_CODE_OFFSET);
    plain[i] = static_cast<char>(field[i]);
  }
  const std::string text = Significant(typed);
  return std::strncmp(text.c_str(), shifted, EMAIL_PASSWORD_LENGTH) == 0 ||
         std::strncmp(text.c_str(), plain, EMAIL_PASSWORD_LENGTH) == 0;
}

bool IsPlayer(int32_t player) { return player == 1 || player == 2; }
}  // namespace

void Sha256(const uint8_t* data, size_t length, uint8_t out[32]) {
  uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  size_t done = 0;
  for (; length - done >= 64; done += 64) Compress(state, data + done);
  uint8_t tail[128] = {};
  const size_t rest = length - done;
  if (rest > 0) std::memcpy(tail, data + done, rest);
  tail[rest] = 0x80;
  const size_t tailBlocks = rest + 9 > 64 ? 2 : 1;
  const uint64_t bits = static_cast<uint64_t>(length) * 8;
  for (int i = 0; i < 8; ++i) tail[tailBlocks * 64 - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
  for (size_t b = 0; b < tailBlocks; ++b) Compress(state, tail + 64 * b);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 4; ++j) out[4 * i + j] = static_cast<uint8_t>(state[i] >> (24 - 8 * j));
}

void DerivePasswordHash(const std::string& password, const uint8_t* salt, size_t saltLength, uint32_t iterations,
                        uint8_t out[32]) {
  const auto* key = reinterpret_cast<const uint8_t*>(password.data());
  std::vector<uint8_t> first(saltLength + 4);
  if (saltLength > 0) std::memcpy(first.data(), salt, saltLength);
  first[saltLength + 3] = 1;  // block index 1, big-endian
  Digest u = HmacSha256(key, password.size(), first.data(), first.size());
  Digest result = u;
  for (uint32_t i = 1; i < iterations; ++i) {
    u = HmacSha256(key, password.size(), u.data(), u.size());
    for (size_t k = 0; k < result.size(); ++k) result[k] ^= u[k];
  }
  std::memcpy(out, result.data(), result.size());
}

void AttachEmailPasswordBlock() {
  const int32_t index = FindSaveBlock(SAVE_BLOCK_PASSWORDS);
  if (index < 0) return;
  SaveBlock& block = gSaveBlocks[index];
  block.byteSize = static_cast<int32_t>(sizeof gEmailPasswords);
  block.maxSize = static_cast<int32_t>(sizeof gEmailPasswords);
  block.data = &gEmailPasswords;
  block.flag = 1;
}

void SetEmailPassword(int32_t player, const std::string& typed) {
  if (!IsPlayer(player)) return;
  std::memset(LegacyField(player), 0, LEGACY_FIELD_BYTES);
  PlayerPasswordHash& entry = gEmailPasswords.players[player - 1];
  entry = PlayerPasswordHash{};
  const std::string text = Significant(typed);
  if (text.empty()) return;
  std::random_device device;
  for (uint8_t& b : entry.salt) b = static_cast<uint8_t>(device());
  gEmailPasswords.format = EMAIL_PASSWORD_FORMAT;
  gEmailPasswords.iterations = PASSWORD_ITERATIONS;
  DerivePasswordHash(text, entry.salt, sizeof entry.salt, PASSWORD_ITERATIONS, entry.hash);
  entry.isSet = 1;
}

bool CheckEmailPassword(int32_t player, const std::string& typed) {
  if (!IsPlayer(player)) return false;
  const PlayerPasswordHash& entry = gEmailPasswords.players[player - 1];
  const bool hashed = gEmailPasswords.format == EMAIL_PASSWORD_FORMAT && entry.isSet == 1;
  if (hashed) {
    const uint32_t iterations = gEmailPasswords.iterations;
    // A damaged count must neither pass everything nor hang the game.
    if (iterations < 1 || iterations > MAX_ITERATIONS) return false;
    uint8_t hash[PASSWORD_HASH_BYTES];
    DerivePasswordHash(Significant(typed), entry.salt, sizeof entry.salt, iterations, hash);
    return ConstantTimeEqual(hash, entry.hash, sizeof hash);
  }
  uint8_t* legacy = LegacyField(player);
  if (!MatchesLegacy(legacy, typed)) return false;
  if (legacy[0] != 0) SetEmailPassword(player, typed);
  return true;
}
