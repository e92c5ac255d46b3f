#pragma once
#include <cstdint>
#include <vector>

// All sound of the game, effects and music alike, plays on the numbered tracks of a
// TrackPlayer. Each track plays one file of the sound folder, may loop a number of
// times or forever, has its own volume and a caller's key, and is released when it
// ends. The end of a track comes back as window message 0x8001 with the value
// track + player id × 65536, so looping and release happen on the main thread in
// the message pumps (HandleTrackEvent). Main thread only.

struct PlatformSound;

constexpr int32_t TRACK_FILE_NAME_SIZE = 512;
constexpr int32_t TRACK_REPEAT_FOREVER = 999999;  // a repeat count at or above it never runs out
constexpr int32_t TRACK_SILENT_VOLUME = -10000;   // hundredths of a decibel; 0 is full volume

// Results of the play operations below −1 (−1 itself: refused or no track free).
constexpr int32_t TRACK_NO_OUTPUT = -2;      // no sound output could be had
constexpr int32_t TRACK_RUN_FAILED = -3;     // the file opened but would not start
constexpr int32_t TRACK_RENDER_FAILED = -8;  // the file is missing or cannot be decoded

struct Track {
  PlatformSound* sound = nullptr;  // none when the track is free
  bool loop = false;               // restart from the beginning when the end is reached
  int32_t repeatCount = 0;         // restarts left; TRACK_REPEAT_FOREVER or more: forever
  int32_t key = 0;                 // the caller's value for finding and counting tracks
  bool stopRequested = false;      // set when the handling of an end is deferred
  bool restartRequested = false;
  char fileName[TRACK_FILE_NAME_SIZE] = {};  // full path of the file being played
};

class TrackPlayer {
 public:
  TrackPlayer();
  ~TrackPlayer();
  TrackPlayer(const TrackPlayer&) = delete;
  TrackPlayer& operator=(const TrackPlayer&) = delete;

  // Automatic tracks start at n + 1 (at 0 when that is negative).
  void SetReservedTracks(int32_t n);
  // Tracks numbered at or above it cannot be played.
  void SetMaxTracks(int32_t n) { maxTracks_ = n; }

  // Plays "%s" of the sound folder on the given track. Returns the track, or a
  // negative value: −1 for a track at or above the maximum, an over-long name or a
  // track already playing that does not loop (a looping one restarts from its
  // beginning instead); TRACK_NO_OUTPUT, TRACK_RENDER_FAILED or TRACK_RUN_FAILED,
  // which leave the track free. A volume at or below 0 is the track's own; above 0
  // it means the player's volume.
  int32_t PlayTrack(int32_t track, const char* fileName, int32_t volume, int32_t key, bool loop,
                    int32_t repeatCount);
  // The same on an automatic track: the first free one from the first automatic
  // track on, or a new one while the track count is below the maximum. −1 when no
  // track can be had.
  int32_t PlayTrackFile(const char* fileName, int32_t volume, int32_t key, bool loop, int32_t repeatCount);
  void StopTrack(int32_t track);
  void StopAllTracks();
  void SetTrackVolume(int32_t track, int32_t volume);
  // Stores the player's volume and applies it to every track.
  void SetTracksVolume(int32_t volume);
  void SetTrackRepeat(int32_t track, bool loop);
  // For a track below the track count that track, otherwise (key not 0) the first
  // track in use with the key: 0 when there is none in use, 2 when it stands at its
  // end, 1 otherwise.
  int32_t IsTrackFinished(int32_t track, int32_t key) const;
  // Tracks in use (with the key, or any for key 0) that are not at their end.
  int32_t CountPlayingTracks(int32_t key) const;
  // Releases the tracks whose stop was requested and restarts those whose restart
  // was requested. Ends are handled at once here, so this normally finds nothing.
  void ServiceTracks();
  // Reads the pending events of one track (the value of a completion message).
  void HandleTrackEvents(int32_t track);

  int32_t GetPlayerId() const { return playerId_; }
  int32_t GetTrackCount() const { return static_cast<int32_t>(tracks_.size()); }
  int32_t GetMaxTracks() const { return maxTracks_; }
  int32_t GetFirstAutomaticTrack() const { return firstAutomaticTrack_; }
  int32_t GetVolume() const { return volume_; }
  bool IsTrackInUse(int32_t track) const;
  const Track* GetTrack(int32_t track) const;

  TrackPlayer* GetNextPlayer() const { return next_; }

 private:
  int32_t PlayOnTrack(int32_t track, const char* path, int32_t volume, int32_t key, bool loop,
                      int32_t repeatCount);
  void ReleaseTrack(int32_t track);
  void RestartTrack(int32_t track);
  const Track* FindTrack(int32_t track, int32_t key) const;

  std::vector<Track> tracks_;  // grown on demand, never shrunk
  int32_t maxTracks_ = 8;
  int32_t volume_ = 0;
  TrackPlayer* previous_ = nullptr;
  TrackPlayer* next_ = nullptr;
  int32_t firstAutomaticTrack_ = 0;
  int32_t playerId_ = 0;
  bool immediateCompletion_ = true;  // ends are handled in the window message itself
};

// The first of all players (the most recently built).
TrackPlayer* GetFirstTrackPlayer();
// The completion handler: value = track + player id × 65536.
void HandleTrackEvent(int64_t value);

// Sound-slot operations kept for their callers: there are no static sound slots and
// no streamed sound.
void StopSound(int32_t slot);
void SetDefaultSoundVolume(int32_t volume);
int32_t GetDefaultSoundVolume();
void StopStreamedSound();
