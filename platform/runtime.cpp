#include "platform/runtime.h"

#include <locale.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <utility>

int systemMillis() {
  // steady_clock counts from boot on Linux, so seeding from it differs from run to run.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  // Going through uint32_t keeps the low 32 bits, so the result turns negative after 2^31 ms,
  // about 24.8 days.
  return static_cast<int>(static_cast<uint32_t>(ms));
}

namespace {

// PCG32: small, fast, and the same sequence for a seed on every machine.
struct Pcg32 {
  // These starting values apply until seedRandom is called, so an unseeded run repeats the same
  // sequence.
  uint64_t state = 0x853c49e6748fea9bULL;
  uint64_t inc = 0xda3e39cb94b95bdbULL;

  // The output is made from the old state: its mixed bits are rotated by its top five bits. The &
  // 31 keeps the left shift below 32 when rot is 0.
  uint32_t next() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  void seed(uint64_t initState, uint64_t seq) {
    state = 0;
    // The increment must be odd for the generator to run through its full period.
    inc = (seq << 1u) | 1u;
    next();
    state += initState;
    next();
  }
};

Pcg32 generator;

}  // namespace

void seedRandom(int seed) {
  generator.seed(static_cast<uint32_t>(seed), 0xda3e39cb94b95bdbULL);
}

float randomFloat(float lo, float hi) {
  if (lo > hi) std::swap(lo, hi);
  // One draw fills bits 21 to 52 and the top 21 bits of another fill bits 0 to 20. These 53 bits
  // fit a double exactly, so unit lies in [0, 1).
  uint64_t bits = (static_cast<uint64_t>(generator.next()) << 21) ^ (generator.next() >> 11);
  double unit = static_cast<double>(bits & ((1ULL << 53) - 1)) * 0x1.0p-53;
  auto r = static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
  // Rounding to float can land on the excluded bound.
  if (r >= hi && hi > lo) r = std::nextafter(hi, lo);
  return r < lo ? lo : r;
}

int randomInt(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  // The full int range has 2^32 values, one more than 32 bits can hold, hence the 64-bit span.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
  // Scales the draw to 0 .. span - 1 without a modulo. For 1 to 6 the span is 6; a draw of 2^31
  // gives offset 3 and result 4.
  uint64_t offset = (static_cast<uint64_t>(generator.next()) * span) >> 32;
  return static_cast<int>(lo + static_cast<int64_t>(offset));
}

void debugLog(const std::string& text) {
  // The environment is read at the first call only; later changes to the variable have no effect.
  static const bool enabled = std::getenv("PB_DEBUGLOG") != nullptr;
  if (enabled) std::fprintf(stderr, "%s\n", text.c_str());
}

std::string intToString(int value) {
  return std::to_string(value);
}

std::string longToString(int64_t value) {
  return std::to_string(value);
}

std::string floatToString(float value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%#.9g", static_cast<double>(value));
  return buf;
}

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base used, so such a character ends the number.
  return 99;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int stringToInt(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  bool negative = false;
  // The sign comes before the base mark: "-$10" gives -16, while "$-10" stops at the minus and
  // gives 0.
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < n && text[i] == '%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic makes overflow wrap in a defined way: "4294967297" gives 1.
  uint32_t value = 0;
  for (; i < n; ++i) {
    int d = digitValue(text[i]);
    if (d >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
  }
  return static_cast<int>(negative ? 0u - value : value);
}

float stringToFloat(const std::string& text) {
  size_t i = 0, n = text.size();
  while (i < n && isBlank(text[i])) ++i;
  size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isDigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0f;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    // An exponent counts only if a digit follows it, so "2e+" reads as 2.
    if (j < n && isDigit(text[j])) {
      while (j < n && isDigit(text[j])) ++j;
      i = j;
    }
  }
  std::string number = text.substr(start, i - start);
  // Independent of whatever locale the process has set.
  static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  return strtof_l(number.c_str(), nullptr, cLocale);
}

std::string substring(const std::string& text, int start, int length) {
  auto size = static_cast<int64_t>(text.size());
  // 64-bit arithmetic keeps extreme starts and lengths from overflowing.
  int64_t from = start, count = length;
  if (from < 1) {
    // For "hello" with start -1 and length 4, the count becomes 4 - 2 = 2 and the result is "he".
    if (count >= 0) count += from - 1;
    from = 1;
  }
  if (from > size) return {};
  if (count < 0) {
    // A count below zero with a length of zero or more means the start used up the whole length;
    // only a negative length asks for the rest.
    if (length >= 0) return {};
    count = size - from + 1;
  }
  count = std::min(count, size - from + 1);
  return text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

float floatMod(float a, float b) {
  return std::fmod(a, b);
}

int floatToInt(double value) {
  // Converting NaN or an out-of-range double to int is undefined in C++, so these cases are
  // settled before the cast.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
}  // namespace

double sinDegrees(double degrees) {
  return std::sin(degrees * kRadPerDeg);
}
double cosDegrees(double degrees) {
  return std::cos(degrees * kRadPerDeg);
}
double tanDegrees(double degrees) {
  return std::tan(degrees * kRadPerDeg);
}
double asinDegrees(double x) {
  return std::asin(x) * kDegPerRad;
}
double acosDegrees(double x) {
  return std::acos(x) * kDegPerRad;
}
double atanDegrees(double x) {
  return std::atan(x) * kDegPerRad;
}
double atan2Degrees(double y, double x) {
  return std::atan2(y, x) * kDegPerRad;
}

bool setWorkingDirectoryToExecutable() {
  char path[4096];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return false;
  path[n] = '\0';
  std::string folder(path);
  size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return false;
  // An executable directly in the root keeps the slash, since an empty path could not be entered.
  folder.resize(slash == 0 ? 1 : slash);
  return chdir(folder.c_str()) == 0;
}

namespace {

constexpr int kCloseSignals[] = {SIGTERM, SIGINT, SIGHUP};
// A terminal that closes sends its hangup twice within a millisecond (the shell forwards it to the
// foreground job, then the kernel sends it to the job's group as the shell exits); a person
// pressing Ctrl+C again is far slower.
constexpr int64_t kEchoMs = 250;

// The handler may run on any of the process's threads (audio, SDL's own), so the state is atomics
// that need no lock: a lock could be held by the very thread the handler interrupted.
std::atomic<bool> closeSignal{false};  // a request not taken yet
std::atomic<bool> closeSignalSeen{false};
std::atomic<int64_t> firstArrivalMs[std::size(kCloseSignals)];  // 0: not arrived
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free);

int64_t monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);  // safe in a signal handler, unlike the chrono clocks
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000 + 1;
}

extern "C" void onCloseSignal(int sig) {
  const int savedErrno = errno;
  const int64_t now = monotonicMs();
  const size_t kind = static_cast<size_t>(std::find(std::begin(kCloseSignals), std::end(kCloseSignals), sig) -
                                          std::begin(kCloseSignals));
  int64_t first = 0;
  if (!firstArrivalMs[kind].compare_exchange_strong(first, now) && now - first > kEchoMs) {
    // The same signal again, later: a program that hangs while closing must still be stoppable.
    // The signal is blocked while this runs, so it ends the process as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    raise(sig);
  }
  // One close, however many kinds of signal announce it: systemd ends a session with SIGTERM and
  // SIGHUP at once, in either order, and the game must still be stored.
  if (!closeSignalSeen.exchange(true)) closeSignal.store(true);
  errno = savedErrno;
}

}  // namespace

void catchCloseSignals() {
  closeSignalSeen.store(false);
  for (auto& at : firstArrivalMs) at.store(0);
  struct sigaction action {};
  action.sa_handler = onCloseSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : kCloseSignals) sigaddset(&action.sa_mask, sig);
  // Interrupted reads and writes go on; the waits that matter poll the flag.
  action.sa_flags = SA_RESTART;
  for (int sig : kCloseSignals) sigaction(sig, &action, nullptr);
}

bool closeSignalPending() {
  return closeSignal.load();
}

bool takeCloseSignal() {
  return closeSignal.exchange(false);
}
