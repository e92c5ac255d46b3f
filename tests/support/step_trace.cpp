/*
 * Builds a text trace of a run and checks it against a stored one. The caller passes step names
 * one at a time to TraceTurnStep, which adds them to the caller's vector; for AdvanceDate it first
 * adds the date and, through AppendBlockDigests, a checksum of each saved block's memory.
 * CompareWithStoredTrace writes the finished vector to disk and sets it line by line against the
 * stored file. Nothing is kept between calls, so the order of the trace is the order of the calls.
 */
#include "tests/support/step_trace.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "world/campaign_state.h"
#include "world/save_registry.h"

void AppendBlockDigests(std::vector<std::string>& trace) {
  for (const SaveBlock& block : gSaveBlocks) {
    // The description and a save's seal belong to the file, not to the game.
    if (block.id == 0 || block.data == nullptr || block.id == SAVE_BLOCK_DESCRIPTION || block.id == SAVE_BLOCK_SEAL) {
      continue;
    }
    // A size below 1 must be dropped before the cast to uInt, where a negative one would become a
    // huge length.
    const int32_t size = GetSaveBlockSize(block);
    if (size < 1) continue;
    const uLong crc = crc32(0L, static_cast<const Bytef*>(block.data), static_cast<uInt>(size));
    char line[64];
    std::snprintf(line, sizeof line, "  block %d size %d crc %08lx", block.id, size, crc);
    trace.emplace_back(line);
  }
}

bool TraceTurnStep(std::vector<std::string>& trace, const char* step) {
  const std::string name = step;
  if (name == "TickUserInterface") return false;
  const bool newDate = name == "AdvanceDate";
  if (newDate) {
    char line[64];
    std::snprintf(line, sizeof line, "day %d/%d/%d turn %d", gCampaignState.year, gCampaignState.month,
                  gCampaignState.day, gCampaignState.turn);
    trace.emplace_back(line);
    AppendBlockDigests(trace);
  }
  trace.push_back(name);
  return newDate;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string CompareWithStoredTrace(const std::vector<std::string>& trace, const std::string& storedPath,
                                   const std::string& actualPath) {
  {
    // The inner scope closes the file before the comparison, so the run's trace is complete on
    // disk whichever return follows.
    std::ofstream out(actualPath);
    for (const std::string& line : trace) out << line << '\n';
  }
  const std::vector<std::string> stored = ReadLines(storedPath);
  // An unreadable file and an empty one both give no lines, so both are reported this way.
  if (stored.empty()) return "no stored trace at " + storedPath;
  // Stops at the shorter trace. With 10 stored lines and 12 in this run, the first 10 equal, the
  // size check below reports the difference.
  for (size_t i = 0; i < stored.size() && i < trace.size(); ++i) {
    if (trace[i] != stored[i]) {
      return "line " + std::to_string(i + 1) + ": stored \"" + stored[i] + "\", this run \"" + trace[i] +
             "\"; this run's trace is " + actualPath;
    }
  }
  if (trace.size() != stored.size()) {
    return "the stored trace has " + std::to_string(stored.size()) + " lines, this run " +
           std::to_string(trace.size()) + "; this run's trace is " + actualPath;
  }
  return "";
}
