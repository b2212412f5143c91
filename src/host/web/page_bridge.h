#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The calls between the web host and its page (index.html), which owns the canvas, the
// keyboard and Web Audio. Only the web host includes this.
namespace quillabee::host::page {

// Shows width x height RGBA pixels on the canvas.
void show(const std::uint8_t* rgba, int width, int height);
// The next key the page took (as takePageKey reads it), or kNoKey.
int nextKey();
inline constexpr int kNoKey = -1;
// Sleeps until `milliseconds` have passed (for ever if negative) or a key arrives.
void sleep(double milliseconds);
double nowMilliseconds();
double secondsSinceMidnight();
// kind: 0 tone, 1 pause, 2 bell.
void queueSound(int kind, double hz, double soundingSeconds, double lengthSeconds);
void silence();
// A hold point: its name and what the headless host's dump would hold as text.
void hold(const char* what, const char* text);
void ended(int exitCode);
// Says a UTF-8 text after the notes queued so far (when the page was asked to speak).
void speak(const char* utf8);
// Whether words are still to be said or being said.
bool speaking();
// Whether F5 is the game's key now, rather than the browser's.
void repeatKeyWanted(bool wanted);
// The word list the page was given (the ten words joined by line feeds), or none.
std::optional<std::string> wordList();
// Tells the page the words the game took from its list (UTF-8, joined by line feeds).
void wordsTaken(const char* utf8);
// Whether the page's address asks for look, cover, write, and for answers judged without
// regard to capitals.
bool lookCoverWrite();
bool capitalsFree();
// A line for the player under the picture.
void notice(const char* utf8);

} // namespace quillabee::host::page
