#pragma once
// The world high-score table on the score server: fetching and drawing it, and submitting a score.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class menu;
class Tokenizer;

struct onlineEntry {
  std::string name;
  std::string score;
};

// The table as the online screen shows it, parsed once when it is fetched.
struct onlineTable {
  enum class Status { notConfigured, unreachable, fetched };
  Status status = Status::notConfigured;
  std::vector<onlineEntry> entries;
};

constexpr int kMaxOnlineEntries = 50;
constexpr std::size_t kMaxOnlineEntryLength = 64;

// GETs the score server's page into scoreTokenizer, split on "<br>", and returns the reply's last
// line ("" when nothing could be read). reached tells whether the server answered at all.
std::string fetchOnlineScores(bool* reached = nullptr);
// One entry: a rank prefix (one or two digits and one more character), "[", the name, "][", the
// score, "]". False when text is not of that form.
bool parseOnlineEntry(const std::string& text, onlineEntry& entry);
// The entries of the tokenizer's pieces from the first, malformed ones dropped, at most 50.
std::vector<onlineEntry> parseOnlineEntries(Tokenizer& tokens);
// Fetches the table into m.onlineScores; with no score server set up, asks nobody.
void fetchOnlineTable(menu& m);
void drawOnlineScores(const std::string& title, const onlineTable& table);

// Every byte of text other than A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX".
std::string percentEncode(const std::string& text);
// Trims control characters and blanks from both ends, blanks become "_"; "Mr_Perfect" if empty.
std::string prepareSubmittedName(const std::string& typed);
// The query that submits a score, keys in the server's order, every value encoded.
std::string submissionQuery(const std::string& password, const std::string& name, std::int64_t score);
// A plain GET of the page, then, only when it answered, the submission. Reads nothing back and
// reports nothing to the player; true when the submission went out.
bool submitScore(const std::string& name, std::int64_t score);
