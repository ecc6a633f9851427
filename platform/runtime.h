#pragma once
// Clock, random numbers, logging, text and number helpers, degree trigonometry, start-up folder.
#include <cstdint>
#include <string>

// Milliseconds of the monotonic clock (time since boot), wrapping as a 32-bit int.
int systemMillis();

// One process-wide generator. Bounds may come in either order.
void seedRandom(int seed);
float randomFloat(float lo, float hi);  // lo <= r < hi (the larger bound is excluded)
int randomInt(int lo, int hi);          // lo <= r <= hi (both included)

// Writes to stderr only when the environment variable PB_DEBUGLOG is set; otherwise discarded.
void debugLog(const std::string& text);

std::string intToString(int value);
std::string longToString(int64_t value);
// Nine significant digits, trailing zeros kept ("0.400000006", "0.750000000", "0.00000000").
std::string floatToString(float value);

// Leading blanks skipped, optional sign, then decimal digits up to the first non-digit;
// "$" reads hexadecimal and "%" binary digits instead. No digits gives 0; overflow wraps.
int stringToInt(const std::string& text);
// Leading blanks skipped, then the longest decimal-number prefix (sign, digits, point, exponent).
float stringToFloat(const std::string& text);

// Characters from the 1-based position start; length < 0 takes the rest. A start before 1 eats
// into the length, as if the text had blanks before it.
std::string substring(const std::string& text, int start, int length = -1);

float floatMod(float a, float b);  // remainder with the sign of a (fmod)
// Truncates toward zero; NaN gives 0 and values outside the int range saturate.
int floatToInt(double value);

double sinDegrees(double degrees);
double cosDegrees(double degrees);
double tanDegrees(double degrees);
double asinDegrees(double x);
double acosDegrees(double x);
double atanDegrees(double x);
double atan2Degrees(double y, double x);

// SIGTERM, SIGINT and SIGHUP from here on are close requests (the program entry calls it; tests
// keep the default, so a killed test dies). However many of the three arrive, in any order, they
// are one request; only a signal that arrives again more than a moment (250 ms) after its first
// arrival ends the program at once, so a program that hangs while closing can still be stopped,
// while a terminal's hangup, which comes twice, stays one close. The window layer takes the request
// as it takes a click on the window's close button; a blocking wait or request asks
// closeRequestPending (display.h) to end early.
void catchCloseSignals();
// True while a close signal has arrived that takeCloseSignal has not taken yet.
bool closeSignalPending();
// True once after a close signal has arrived.
bool takeCloseSignal();

// Makes the executable's folder the working directory (from /proc/self/exe). The program entry
// calls it first; returns false when the folder could not be found or entered.
bool setWorkingDirectoryToExecutable();
