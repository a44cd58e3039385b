#pragma once
// What the player switches on and off (music, sound, the coach's hints) and whether the game has
// been rated; each is kept in the preferences as "True" or "False".
namespace cardorin {

class PlayerSettings {
 public:
  // Reads the stored switches; a text that is neither True nor False reads as the default.
  void Load();

  bool music() const { return music_; }
  bool sound() const { return sound_; }
  bool hints() const { return hints_; }
  bool rated() const { return rated_; }

  // Each sets the switch and stores it.
  void SetMusic(bool on);
  void SetSound(bool on);
  void SetHints(bool on);
  void MarkRated();

 private:
  bool music_ = true;
  bool sound_ = true;
  bool hints_ = false;
  bool rated_ = false;
};

}  // namespace cardorin
