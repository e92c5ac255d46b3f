/*
 * Plays sound files on numbered tracks and acts on their ends. Players sit in a doubly linked
 * list, newest first, and each gets its own id. PlayOnTrack opens a sound and hands the platform
 * one number that holds player id and track. HandleTrackEvent takes that number apart, finds the
 * player in the list and lets it read the track's events, which restart, pause or release the
 * track. A track is free exactly when its sound pointer is null, and the array grows but never
 * shrinks.
 */
#include "engine/track_player.h"

#include <algorithm>
#include <cstring>

#include "engine/data_paths.h"
#include "engine/display.h"
#include "engine/worker.h"
#include "platform/sound.h"

namespace {
constexpr int32_t SOUND_FOLDER_KIND = 3;
constexpr int32_t TRACK_GROWTH = 6;  // a track beyond the array grows it to track + 6 entries
constexpr int32_t TRACK_VALUE_SHIFT = 16;
constexpr int64_t TRACK_VALUE_MASK = 0xFFFF;
constexpr int32_t TRACK_EVENT_USER_ABORT = 2;
constexpr int32_t TRACK_EVENT_ERROR_ABORT = 3;

// Constant-initialised, so players built before the entry point find them ready.
TrackPlayer* gTrackPlayers = nullptr;
int32_t gNextTrackPlayerId = 1;
// Kept for the two functions below; the players do not read it and use their own volume_.
int32_t gDefaultSoundVolume = 0;

// The buffer is emptied first, so that PlayTrack can tell by an empty string that no path was
// built.
void BuildSoundPath(char* out, const char* fileName) {
  out[0] = '\0';
  // The name is an argument, never the format: a '%' in it must print as itself.
  BuildDataPath(out, TRACK_FILE_NAME_SIZE, SOUND_FOLDER_KIND, true, "%s", fileName);
}
}  // namespace

// The new player goes in at the head of the list. Ids count up from 1 and are not handed out again
// when a player is destroyed.
TrackPlayer::TrackPlayer() {
  playerId_ = gNextTrackPlayerId++;
  next_ = gTrackPlayers;
  if (next_) next_->previous_ = this;
  gTrackPlayers = this;
}

// The tracks are released first, then the player leaves the list. An end message still on its way
// then finds no player with its id and is ignored.
TrackPlayer::~TrackPlayer() {
  StopAllTracks();
  if (previous_)
    previous_->next_ = next_;
  else if (gTrackPlayers == this)
    gTrackPlayers = next_;
  if (next_) next_->previous_ = previous_;
  previous_ = next_ = nullptr;
}

// With n = 3 automatic tracks start at 4, with n = 0 at 1, and with n = -1 or less at 0.
void TrackPlayer::SetReservedTracks(int32_t n) { firstAutomaticTrack_ = std::max(n + 1, 0); }

// A looping track that stands paused at its end still has its sound and so counts as in use.
bool TrackPlayer::IsTrackInUse(int32_t track) const {
  return track >= 0 && track < GetTrackCount() && tracks_[track].sound != nullptr;
}

// The pointer goes into the track array, so a later play that grows the array makes it stale.
const Track* TrackPlayer::GetTrack(int32_t track) const {
  return track >= 0 && track < GetTrackCount() ? &tracks_[track] : nullptr;
}

int32_t TrackPlayer::PlayTrack(int32_t track, const char* fileName, int32_t volume, int32_t key, bool loop,
                               int32_t repeatCount) {
  if (!fileName) return -1;  // no name to build a path from
  char path[TRACK_FILE_NAME_SIZE];
  BuildSoundPath(path, fileName);
  if (path[0] == '\0') return -1;  // the path would not fit
  return PlayOnTrack(track, path, volume, key, loop, repeatCount);
}

// On a new player with the first automatic track at 1, the empty array gives track 1 and grows to
// 7 entries; the next call finds entry 2 free. A free entry at or above the maximum can be found
// too, and PlayOnTrack then refuses it.
int32_t TrackPlayer::PlayTrackFile(const char* fileName, int32_t volume, int32_t key, bool loop,
                                   int32_t repeatCount) {
  int32_t track = -1;
  for (int32_t i = firstAutomaticTrack_; i < GetTrackCount(); ++i) {
    if (!tracks_[i].sound) {
      track = i;
      break;
    }
  }
  if (track < 0) {
    if (GetTrackCount() >= maxTracks_) return -1;
    track = std::max(GetTrackCount(), firstAutomaticTrack_);
  }
  return PlayTrack(track, fileName, volume, key, loop, repeatCount);
}

int32_t TrackPlayer::PlayOnTrack(int32_t track, const char* path, int32_t volume, int32_t key, bool loop,
                                 int32_t repeatCount) {
  // A negative track would index before the array.
  if (track < 0 || track >= maxTracks_) return -1;
  if (path && std::strlen(path) >= TRACK_FILE_NAME_SIZE) return -1;
  // Growing may move all entries, so references into the array are taken only after this line.
  if (track >= GetTrackCount()) tracks_.resize(static_cast<size_t>(track) + TRACK_GROWTH);
  gTrackEventHandler = HandleTrackEvent;

  Track& t = tracks_[track];
  // A busy looping track starts over with its old file, volume, key and restarts left; the new
  // arguments are not used.
  if (t.sound) {
    if (!t.loop) return -1;
    RestartTrack(track);
    return track;
  }

  // Clears what a free entry may still hold, such as a loop flag set by SetTrackRepeat.
  t = Track{};
  if (path) std::strcpy(t.fileName, path);
  int32_t result = track;
  if (!OpenSoundOutput()) {
    result = TRACK_NO_OUTPUT;
  } else {
    t.loop = loop;
    t.repeatCount = repeatCount;
    t.key = key;
    t.sound = OpenPlatformSound(t.fileName);
    if (!t.sound) {
      result = TRACK_RENDER_FAILED;
    } else {
      // Volume and end notice are set before the start, so that nothing plays at the
      // wrong level and a very short sound cannot end before its end is reported.
      SetPlatformSoundVolume(t.sound, volume > 0 ? volume_ : volume);
      SetPlatformSoundNotify(t.sound, TRACK_EVENT_MESSAGE,
                             static_cast<int64_t>(track) + (static_cast<int64_t>(playerId_) << TRACK_VALUE_SHIFT));
      if (!RunPlatformSound(t.sound)) result = TRACK_RUN_FAILED;
    }
  }
  // The failure codes all lie below -1. Releasing closes a sound that opened but would not run,
  // and wipes the name and key.
  if (result < -1) ReleaseTrack(track);
  return result;
}

void TrackPlayer::RestartTrack(int32_t track) {
  Track& t = tracks_[track];
  t.restartRequested = false;
  if (!t.sound) return;
  PausePlatformSound(t.sound);
  RewindPlatformSound(t.sound);
  RunPlatformSound(t.sound);
}

// Works on a free track too, where it just resets the entry. The entry stays in the array for the
// next play.
void TrackPlayer::ReleaseTrack(int32_t track) {
  if (track < 0 || track >= GetTrackCount()) return;
  Track& t = tracks_[track];
  if (t.sound) {
    StopPlatformSound(t.sound);
    ClosePlatformSound(t.sound);
  }
  t = Track{};
}

void TrackPlayer::StopTrack(int32_t track) {
  if (track >= 0 && track < GetTrackCount()) ReleaseTrack(track);
}

void TrackPlayer::StopAllTracks() {
  for (int32_t i = 0; i < GetTrackCount(); ++i) ReleaseTrack(i);
}

void TrackPlayer::SetTrackVolume(int32_t track, int32_t volume) {
  if (IsTrackInUse(track)) SetPlatformSoundVolume(tracks_[track].sound, volume);
}

// Overrides volumes set for single tracks in use, and later plays with a volume above 0 start at
// this level.
void TrackPlayer::SetTracksVolume(int32_t volume) {
  volume_ = volume;
  for (Track& t : tracks_)
    if (t.sound) SetPlatformSoundVolume(t.sound, volume);
}

// Leaves the restart count alone. Turned off, the next end releases the track; turned on with no
// restarts left, the track stays paused at its end.
void TrackPlayer::SetTrackRepeat(int32_t track, bool loop) {
  if (track >= 0 && track < GetTrackCount()) tracks_[track].loop = loop;
}

// A track number inside the array decides alone, even when that track is free; the key counts only
// for a number outside it, such as -1.
const Track* TrackPlayer::FindTrack(int32_t track, int32_t key) const {
  if (track >= 0 && track < GetTrackCount()) return tracks_[track].sound ? &tracks_[track] : nullptr;
  if (key == 0) return nullptr;
  for (const Track& t : tracks_)
    if (t.sound && t.key == key) return &t;
  return nullptr;
}

int32_t TrackPlayer::IsTrackFinished(int32_t track, int32_t key) const {
  const Track* t = FindTrack(track, key);
  if (!t) return 0;
  return IsPlatformSoundAtEnd(t->sound) ? 2 : 1;
}

int32_t TrackPlayer::CountPlayingTracks(int32_t key) const {
  int32_t count = 0;
  for (const Track& t : tracks_)
    if (t.sound && (key == 0 || t.key == key) && !IsPlatformSoundAtEnd(t.sound)) ++count;
  return count;
}

void TrackPlayer::ServiceTracks() {
  for (int32_t i = 0; i < GetTrackCount(); ++i) {
    // A stop wins over a restart, since releasing clears both requests.
    if (tracks_[i].stopRequested)
      ReleaseTrack(i);
    else if (tracks_[i].restartRequested)
      RestartTrack(i);
  }
}

void TrackPlayer::HandleTrackEvents(int32_t track) {
  if (!IsTrackInUse(track)) return;
  // The release is only noted inside the loop, because it closes the sound whose events are still
  // being read.
  bool release = false;
  int32_t code = 0;
  while (tracks_[track].sound && TakePlatformSoundEvent(tracks_[track].sound, &code)) {
    Track& t = tracks_[track];
    if (code == SOUND_EVENT_COMPLETE) {
      if (t.loop) {
        // With no restarts left the track stays paused at its end.
        PausePlatformSound(t.sound);
        // With repeatCount 2 the first end restarts and leaves 1, the second restarts and leaves
        // 0, and the third leaves the track paused: three plays in all.
        if (t.repeatCount > 0) {
          if (immediateCompletion_)
            RestartTrack(track);
          else
            t.restartRequested = true;
        }
        if (t.repeatCount < TRACK_REPEAT_FOREVER) --t.repeatCount;
      } else {
        StopPlatformSound(t.sound);
        t.stopRequested = true;
        if (immediateCompletion_) release = true;
      }
    } else if (code == TRACK_EVENT_USER_ABORT || code == TRACK_EVENT_ERROR_ABORT) {
      release = true;
    }
  }
  if (release) ReleaseTrack(track);
}

TrackPlayer* GetFirstTrackPlayer() { return gTrackPlayers; }

void HandleTrackEvent(int64_t value) {
  // Track 3 of player 2 arrives as 2 * 65536 + 3 = 131075; the shift gives back 2 and the mask 3.
  const int64_t playerId = value >> TRACK_VALUE_SHIFT;
  const int32_t track = static_cast<int32_t>(value & TRACK_VALUE_MASK);
  for (TrackPlayer* p = gTrackPlayers; p; p = p->GetNextPlayer())
    if (p->GetPlayerId() == playerId) p->HandleTrackEvents(track);
}

void StopSound(int32_t) {}

void SetDefaultSoundVolume(int32_t volume) { gDefaultSoundVolume = volume; }
int32_t GetDefaultSoundVolume() { return gDefaultSoundVolume; }

void StopStreamedSound() {
  HoldWorker();
  ResumeWorker();
}
