/*
 * Gives each platform service an implementation that needs no device: reads return fixed or empty
 * answers, writes are dropped, and HTTP requests are already over when handed out. The accessor
 * functions at the end each hold one such object in a static local, and Platform's constructor
 * points its services at them. The objects share no state, and the screen's half height is the one
 * value a caller can set and read back. Callers must still handle the null pointers, empty
 * optionals and false results they get here.
 */
#include "NullServices.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cardorin/Audio.h"
#include "cardorin/Clock.h"
#include "cardorin/Culture.h"
#include "cardorin/FileSystem.h"
#include "cardorin/Http.h"
#include "cardorin/ImageCodec.h"
#include "cardorin/Log.h"
#include "cardorin/PrefStore.h"
#include "cardorin/Random.h"
#include "cardorin/Resources.h"
#include "cardorin/ScreenInfo.h"
#include "cardorin/UrlOpener.h"

namespace cardorin {
namespace {

// Two readings of this clock are equal, so code that waits for it to advance never gets there.
class StoppedClock final : public Clock {
 public:
  DateTime UtcNow() const override { return DateTime{}; }
  DateTime ToLocal(DateTime utc) const override { return utc; }
  DateTime ToUtc(DateTime local) const override { return local; }
};

class LowestRandom final : public Random {
 public:
  // The upper bound is ignored, so an empty or reversed range also yields lo; Range(3, 7) gives 3
  // each time.
  int Range(int lo, int) override { return lo; }
  float Range(float lo, float) override { return lo; }
  void Seed(uint64_t) override {}
};

class DesignScreen final : public ScreenInfo {
 public:
  int Width() const override { return 640; }
  int Height() const override { return 1136; }
  PixelRect SafeArea() const override { return {0, 0, 640, 1136}; }
  float Dpi() const override { return 160; }
  int DrawnHeight() const override { return 1136; }
  // Kept so that OrthographicHalfHeight returns the last value set; it is 0 until the first call.
  void SetOrthographicHalfHeight(float half) override { half_ = half; }
  float OrthographicHalfHeight() const override { return half_; }
  void SetTargetFrameRate(int) override {}

 private:
  float half_ = 0;
};

class PlainCulture final : public Culture {
 public:
  std::string GroupSeparator() const override { return ","; }
  std::string DecimalSeparator() const override { return "."; }
  std::string FormatPercent(double ratio) const override {
    // The cast cuts toward zero, so half a unit is added away from zero first: 0.125 becomes 12.5,
    // then 13.0, giving "13%", and -0.125 gives "-13%". The ratio must be finite and its
    // percentage must fit a long long, as the cast is undefined otherwise.
    return std::to_string(static_cast<long long>(ratio * 100 + (ratio < 0 ? -0.5 : 0.5))) + "%";
  }
  std::string MonthName(int) const override { return {}; }
  std::string FormatCurrency(double amount, const std::string& isoCurrency) const override {
    char text[64];
    // The currency code comes first, with two decimals and no grouping, so 1234.5 with "USD" gives
    // "USD 1234.50". snprintf keeps at most 63 characters and a terminator, cutting off what is
    // longer.
    std::snprintf(text, sizeof text, "%s %.2f", isoCurrency.c_str(), amount);
    return text;
  }
  std::string CurrencyCode() const override { return "USD"; }
  std::string SystemLanguage() const override { return "en"; }
};

class NoResources final : public Resources {
 public:
  std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
  std::shared_ptr<Font> LoadFont(const std::string&) override { return nullptr; }
  std::shared_ptr<Sound> LoadSound(const std::string&) override { return nullptr; }
  bool HasEffect(const std::string&) override { return false; }
  std::string Root() const override { return {}; }
};

class SilentPlayer final : public AudioPlayer {
 public:
  void Play() override {}
  void PlayDelayed(float) override {}
  void PlayOneShot(const std::shared_ptr<Sound>&) override {}
  void Stop() override {}
  // False even straight after Play, so a caller that waits for a sound to end goes on at once.
  bool IsPlaying() const override { return false; }
};

class SilentAudio final : public Audio {
 public:
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<SilentPlayer>(); }
  std::vector<PlayedSound> Played() const override { return {}; }
  void Pause(bool) override {}
};

class NoFiles final : public FileSystem {
 public:
  std::string PersistentDataPath() const override { return {}; }
  std::string TemporaryCachePath() const override { return {}; }
  bool Exists(const std::string&) const override { return false; }
  std::optional<Bytes> ReadAllBytes(const std::string&) const override { return std::nullopt; }
  bool WriteAllBytes(const std::string&, const Bytes&) override { return false; }
  bool Rename(const std::string&, const std::string&) override { return false; }
};

class EmptyPrefStore final : public PrefStore {
 public:
  int32_t GetInt(const std::string&, int32_t def) override { return def; }
  int64_t GetLong(const std::string&, int64_t def) override { return def; }
  std::string GetString(const std::string&, const std::string& def) override { return def; }
  void SetInt(const std::string&, int32_t) override {}
  void SetLong(const std::string&, int64_t) override {}
  void SetString(const std::string&, const std::string&) override {}
  // Reports success though nothing is kept, unlike WriteAllBytes above, so a caller that checks
  // the result carries on; a later read still returns its default.
  bool SetAll(const std::vector<std::pair<std::string, std::string>>&) override { return true; }
  std::optional<std::string> Raw(const std::string&) override { return std::nullopt; }
};

class DroppedLog final : public Log {
 public:
  void Write(LogLevel, const std::string&) override {}
  std::vector<std::string> Lines() const override { return {}; }
};

class NoUrlOpener final : public UrlOpener {
 public:
  void Open(const std::string&) override {}
  std::vector<std::string> Opened() const override { return {}; }
};

class FailedRequest final : public HttpRequest {
 public:
  // True from creation, so a polling loop ends on its first check; Succeeded must then be read to
  // learn that the request failed.
  bool Done() const override { return true; }
  bool Succeeded() const override { return false; }
  const Bytes& Body() const override { return body_; }
  std::string Error() const override { return "this platform has no network"; }

 private:
  Bytes body_;
};

class NoHttp final : public Http {
 public:
  std::unique_ptr<HttpRequest> Get(const std::string&) override {
    return std::make_unique<FailedRequest>();
  }
};

class NoImageCodec final : public ImageCodec {
 public:
  std::optional<RgbaImage> Decode(const Bytes&) override { return std::nullopt; }
  std::optional<Bytes> EncodePng(const RgbaImage&) override { return std::nullopt; }
  std::optional<Bytes> EncodeJpeg(const RgbaImage&) override { return std::nullopt; }
};

}  // namespace

// A static local is built on the first call, so these accessors work even from the initialisers of
// globals in other files, whatever order those run in. Each call returns the same object, which
// the caller must not delete.
Clock& NullClock() {
  static StoppedClock clock;
  return clock;
}
Random& NullRandom() {
  static LowestRandom random;
  return random;
}
ScreenInfo& NullScreen() {
  static DesignScreen screen;
  return screen;
}
Culture& NullCulture() {
  static PlainCulture culture;
  return culture;
}
Resources& NullResources() {
  static NoResources resources;
  return resources;
}
Audio& NullAudio() {
  static SilentAudio audio;
  return audio;
}
FileSystem& NullFileSystem() {
  static NoFiles files;
  return files;
}
PrefStore& NullPrefStore() {
  static EmptyPrefStore prefs;
  return prefs;
}
Log& NullLog() {
  static DroppedLog log;
  return log;
}
UrlOpener& NullUrlOpener() {
  static NoUrlOpener urls;
  return urls;
}
Http& NullHttp() {
  static NoHttp http;
  return http;
}
ImageCodec& NullImageCodec() {
  static NoImageCodec images;
  return images;
}

}  // namespace cardorin
