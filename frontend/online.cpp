/*
 * Reads the world score table from the score server, shows it, and sends new scores there. A fetch
 * leaves the reply's pieces in the shared scoreTokenizer; fetchOnlineTable turns them into checked
 * entries and stores the result in the menu, from which onlineDraw draws every frame without
 * asking the server again. Submission goes the other way: the typed name is tidied, encoded into a
 * query and sent by opening a stream on the resulting address.
 */
#include "frontend/online.h"

#include <memory>

#include "frontend/menu.h"
#include "frontend/tokenizer.h"
#include "platform/display.h"
#include "platform/draw2d.h"
#include "platform/runtime.h"
#include "platform/stream.h"
#include "ruzirurevozido/ruzirurevozido.h"
#include "shell/config.h"
#include "shell/globals.h"
#include "shell/helpers.h"

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Every occurrence of what removed from s.
std::string without(std::string s, const std::string& what) {
  // The search goes on from the cut, not from the start, so a pair formed across the cut can
  // survive: "]][[" without "][" is still "][". The caller's later passes for single brackets
  // remove such leftovers.
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
    s.erase(at, what.size());
  return s;
}

// Accepts an optional minus and digits, 20 characters at most; a lone "-" or an empty string
// fails. The score stays text, so no conversion can overflow.
bool isNumber(const std::string& s) {
  std::size_t i = !s.empty() && s[0] == '-' ? 1 : 0;
  if (i >= s.size() || s.size() > 20) return false;
  for (; i < s.size(); ++i)
    if (!isDigit(s[i])) return false;
  return true;
}

}  // namespace

std::string fetchOnlineScores(bool* reached) {
  // Each line read replaces the one before, so the table has to be on the reply's last line.
  std::string last;
  Stream s = scoreServerPage.empty() ? nullptr : openReadStream("http::" + scoreServerPage);
  if (reached) *reached = s != nullptr;
  if (s) {
    while (!eof(s)) last = readLine(s);
    closeStream(s);
  }
  if (!scoreTokenizer) scoreTokenizer = std::make_shared<Tokenizer>();
  // Set even when nothing was read, so pieces of an earlier reply are not taken for new ones.
  scoreTokenizer->Set(last);
  scoreTokenizer->Tokenize("<br>");
  return last;
}

// Traced on "1.[Bob][1200]": open is 2, the separator is at 6, the name is the 3 characters from 3
// and the score the 4 from 8. The shortest form that passes is "1.[][5]", 7 characters with an
// empty name. The entry is written only after every check has passed.
bool parseOnlineEntry(const std::string& text, onlineEntry& entry) {
  if (text.size() > kMaxOnlineEntryLength || text.size() < 7) return false;
  for (unsigned char c : text)
    if (c < 32 || c == 127) return false;
  const std::size_t open = text.find('[');
  if (open < 2 || open > 3 || text.back() != ']') return false;
  for (std::size_t i = 0; i + 1 < open; ++i)
    if (!isDigit(text[i])) return false;
  // The score is cut out from the end, so a name may hold "][" or the score's digits.
  const std::size_t sep = text.rfind("][");
  if (sep == std::string::npos || sep <= open || sep + 2 >= text.size()) return false;
  std::string score = text.substr(sep + 2, text.size() - 1 - (sep + 2));
  if (!isNumber(score)) return false;
  // The table is drawn with its brackets taken out, the name's own included.
  entry.name = without(without(without(text.substr(open + 1, sep - open - 1), "]["), "["), "]");
  entry.score = std::move(score);
  return true;
}

// Malformed pieces do not count toward the limit. The tokenizer is rewound before and after, so
// the caller's position in it is lost but the next reader starts at the first piece.
std::vector<onlineEntry> parseOnlineEntries(Tokenizer& tokens) {
  std::vector<onlineEntry> out;
  tokens.GotoFirstToken();
  onlineEntry e;
  while (static_cast<int>(out.size()) < kMaxOnlineEntries && tokens.HasMoreTokens() == 1)
    if (parseOnlineEntry(tokens.NextToken(), e)) out.push_back(e);
  tokens.GotoFirstToken();
  return out;
}

void fetchOnlineTable(menu& m) {
  // A fresh table starts as notConfigured, which is what remains when no page is set. It replaces
  // the menu's old table only once it is complete.
  auto table = std::make_shared<onlineTable>();
  if (!scoreServerPage.empty()) {
    bool reached = false;
    fetchOnlineScores(&reached);
    table->status = reached ? onlineTable::Status::fetched : onlineTable::Status::unreachable;
    if (reached) table->entries = parseOnlineEntries(*scoreTokenizer);
  }
  m.onlineScores = table;
}

void drawOnlineScores(const std::string& title, const onlineTable& table) {
  resetDrawing();
  setClearColor(0, 0, 0);
  setFont(normalFont);
  setScale(xScale, yScale);
  setColor(150, 150, 150);
  drawTextCentred(title, static_cast<float>(graphicsWidth() / 2), 30 * yScale, 1);
  setColor(255, 255, 255);
  setScale(0.5f * xScale, 0.5f * yScale);
  std::string notice;
  if (table.status == onlineTable::Status::notConfigured)
    notice = "Online scores are off: no score server is set up";
  else if (table.status == onlineTable::Status::unreachable)
    notice = "The score server could not be reached";
  else if (table.entries.empty())
    notice = "The score server sent no scores";
  // A notice takes the place of the rows. A server that answered without one usable entry gets its
  // own text, apart from one that could not be reached.
  if (!notice.empty()) {
    drawText(notice, 220 * xScale, 40 * yScale);
    return;
  }
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    const int rank = static_cast<int>(i) + 1;
    // Rows are 10 units apart, so the fiftieth and last possible one is at 40 + 490 = 530.
    const float y = (40.0f + 10.0f * static_cast<float>(i)) * yScale;
    drawText(intToString(rank) + (rank % 10 == 0 ? ".  " : ". ") + table.entries[i].name, 220 * xScale, y);
    drawText(table.entries[i].score, 460 * xScale, y);
  }
}

void menu::onlineLogic() {
  online_backbutton->update(0, 0);
  if (buttonClicked(*online_backbutton)) menustate = "scores";
}

void menu::onlineDraw() {
  online_backbutton->draw(0, 0);
  // Stands in until a table has been fetched; its default status selects the notice that online
  // scores are off.
  static const onlineTable kNothing;
  drawOnlineScores("Worlds Most Perfect", onlineScores ? *onlineScores : kNothing);
}

// ---- Submission ------------------------------------------------------------------------------

std::string percentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are read as unsigned so that c >> 4 stays within 0 to 15 as an index. A blank
  // becomes "%20", and the two bytes C3 A9 become "%C3%A9".
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isDigit(static_cast<char>(c)) ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// "  Al B " becomes "Al_B". The comparison is made on unsigned bytes, since UTF-8 bytes from 0x80
// up could be negative as char and would be trimmed as blanks.
std::string prepareSubmittedName(const std::string& typed) {
  std::size_t b = 0;
  std::size_t e = typed.size();
  while (b < e && static_cast<unsigned char>(typed[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(typed[e - 1]) <= 32) --e;
  std::string name = typed.substr(b, e - b);
  for (char& c : name)
    if (c == ' ') c = '_';
  return name.empty() ? "Mr_Perfect" : name;
}

std::string submissionQuery(const std::string& password, const std::string& name, std::int64_t score) {
  return "?password=" + percentEncode(password) + "&name=" + percentEncode(name) +
         "&score=" + longToString(score);
}

bool submitScore(const std::string& name, std::int64_t score) {
  if (scoreServerPage.empty()) return false;
  const std::string page = "http::" + scoreServerPage;
  Stream check = openReadStream(page);
  if (!check) return false;
  Stream sent = openWriteStream(page + submissionQuery(gameConfig.scorePassword, name, score));
  closeStream(sent);
  closeStream(check);
  return sent != nullptr;
}
