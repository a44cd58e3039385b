#pragma once
// The null object of each platform service: what the engine and the game meet when the backend
// of the run does not provide that service. Each answers at once and keeps nothing.
namespace cardorin {

class Clock;
class Random;
class ScreenInfo;
class Culture;
class Resources;
class Audio;
class FileSystem;
class PrefStore;
class Log;
class UrlOpener;
class Http;
class ImageCodec;

Clock& NullClock();            // always the calendar's start, local time equal to UTC
Random& NullRandom();          // always the lowest value of the range
ScreenInfo& NullScreen();      // a 640 x 1136 pixel screen at 160 dpi, all of it safe
Culture& NullCulture();        // English number forms, no month names
Resources& NullResources();    // nothing to load
Audio& NullAudio();            // players that stay silent, nothing recorded
FileSystem& NullFileSystem();  // no folders, nothing read or written
PrefStore& NullPrefStore();    // every key absent, writes accepted and forgotten
Log& NullLog();                // lines dropped
UrlOpener& NullUrlOpener();    // nothing opened
Http& NullHttp();              // every request fails at once
ImageCodec& NullImageCodec();  // nothing decodes or encodes

}  // namespace cardorin
