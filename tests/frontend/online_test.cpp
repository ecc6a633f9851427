// The world table and the submission, against a score server on loopback that each test starts.
#include "frontend/online.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "frontend/tokenizer.h"
#include "frontend_testutil.h"
#include "shell/config.h"

namespace {

using namespace fronttest;
using Clock = std::chrono::steady_clock;

// Answers every request with reply (a whole HTTP response), or never when reply is empty, and
// records what it was sent. It stops when destroyed and after 20 s in any case.
class ScoreServer {
 public:
  // Port 0 lets the system pick a free port, which getsockname then reads back, so tests do not
  // collide over a fixed one. Listening starts before the thread does, so a client that connects
  // early waits in the queue. If binding fails, no thread is started and the port stays 0.
  explicit ScoreServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(listener_, 8) != 0) return;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    deadline_ = Clock::now() + std::chrono::seconds(20);
    thread_ = std::thread([this] { run(); });
  }
  ~ScoreServer() {
    // The thread sees the flag within one 20 ms poll. The listener is closed after the join,
    // because the thread would otherwise go on polling a closed descriptor.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(listener_);
  }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, since the server thread may be adding a request meanwhile.
  std::vector<std::string> requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  // Waits until fd has data, a connection or a hang-up. It polls in short slices to notice stop_
  // and the deadline, and returns false for those and for a poll error.
  bool wait(int fd) {
    while (!stop_ && Clock::now() < deadline_) {
      pollfd p{fd, POLLIN, 0};
      const int r = poll(&p, 1, 20);
      if (r != 0) return r > 0;
    }
    return false;
  }
  // One connection at a time: the game sends its requests one after another.
  void run() {
    while (wait(listener_)) {
      const int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      std::string req;
      char buf[4096];
      // A GET has no body, so the blank line after the headers ends the request. It may arrive in
      // several pieces; the size limit and wait keep a broken client from holding the loop.
      while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 && wait(fd)) {
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        req.append(buf, static_cast<std::size_t>(n));
      }
      {
        // Recorded before the reply goes out, so a client that has its answer will find its
        // request in requests().
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(req);
      }
      if (reply_.empty()) {
        // Keeps the connection open without a word until the client hangs up, the server is
        // stopped or the deadline passes.
        while (wait(fd) && recv(fd, buf, sizeof buf, 0) > 0) {
        }
      } else {
        // Without MSG_NOSIGNAL, a client that has already hung up would raise SIGPIPE and end the
        // whole test program.
        send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      }
      close(fd);
    }
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  Clock::time_point deadline_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Sends no Content-Length: the body ends where the server closes the connection.
std::string page(const std::string& body) {
  return "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

class Online : public FrontEnd {
 protected:
  void SetUp() override {
    FrontEnd::SetUp();
    m = makeMenu();
    // gameConfig is global and outlives the test, so TearDown puts this copy back.
    saved = gameConfig;
  }
  void TearDown() override {
    gameConfig = saved;
    scoreServerPage.clear();
    FrontEnd::TearDown();
  }
  // The page address is built from the configuration, so changing the host alone would leave the
  // old address in use.
  void useServer(const std::string& host) {
    gameConfig.scoreHost = host;
    buildScoreServerPage();
  }
  static std::string get(const std::string& query, const std::string& host) {
    return "GET /members/tamsin/PRISMBOLT.php" + query + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n";
  }
  // The texts of the online screen at the name column (220) and the score column (460), in order.
  std::vector<std::pair<std::string, float>> rows() {
    std::vector<std::pair<std::string, float>> out;
    for (const DrawRecord& d : recordedDraws())
      if (d.kind == DrawKind::Text && (d.x == 220 || d.x == 460)) out.emplace_back(d.text, d.y);
    return out;
  }
  std::shared_ptr<menu> m;
  GameConfig saved;
};

TEST(OnlineEntry, TakesWellFormedEntriesAndDropsTheRest) {
  struct Case {
    std::string text;
    bool ok;
    std::string name, score;
  };
  const Case cases[] = {
      {"7.[Ann][4500]", true, "Ann", "4500"},
      {"10.[Ann][4500]", true, "Ann", "4500"},
      {"1.[Ann4500][4500]", true, "Ann4500", "4500"},
      {"2.[A][B][77]", true, "AB", "77"},
      {"6.[[x]]y[][8]", true, "xy", "8"},
      {"3.[Mr_Perfect][-12]", true, "Mr_Perfect", "-12"},
      {"4.[][5]", true, "", "5"},
      {"5.[Caf\xc3\xa9][9]", true, "Caf\xc3\xa9", "9"},
      {"", false, "", ""},
      {"Ann4500", false, "", ""},
      {"7.Ann4500]", false, "", ""},
      {"7.[Ann][]", false, "", ""},
      {"7.[Ann][45x]", false, "", ""},
      {"7.[Ann][4500", false, "", ""},
      {"7.[Ann]4500]", false, "", ""},
      {"x.[Ann][1]", false, "", ""},
      {"123.[Ann][1]", false, "", ""},
      {"[Ann][1]", false, "", ""},
      {"7.[Ann][1]]", false, "", ""},
      {"7.[Ann\n][1]", false, "", ""},
      {"7.[" + std::string(60, 'a') + "][1]", false, "", ""},
      {"7.[][][]", false, "", ""},
      {"7.[Ann][123456789012345678901]", false, "", ""},
  };
  // The table pins these rules: the rank has one or two digits, the last bracket pair is the
  // score, and brackets inside the name are dropped, so "2.[A][B][77]" gives AB and 77. An empty
  // name passes, but an empty score does not. A line break, a name of 60 letters or a score of 21
  // digits rejects the entry.
  for (const Case& c : cases) {
    onlineEntry e;
    ASSERT_EQ(parseOnlineEntry(c.text, e), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(e.name, c.name) << c.text;
    EXPECT_EQ(e.score, c.score) << c.text;
  }
}

TEST(OnlineEntry, KeepsAtMost50FromTheFirstPiece) {
  std::string line = "junk<br>";
  for (int i = 1; i <= 60; ++i)
    line += std::to_string(i) + ".[p" + std::to_string(i) + "][" + std::to_string(i) + "]<br>";
  auto t = Tokenizer::Create(line);
  t->Tokenize("<br>");
  // Moves off the first piece, so the parse must rewind by itself to find every entry.
  t->NextToken();
  auto entries = parseOnlineEntries(*t);
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.front().name, "p1");
  EXPECT_EQ(entries.back().name, "p50");
  EXPECT_EQ(t->NextToken(), "junk") << "left at the first piece";
}

TEST(OnlineEntry, PercentEncodesEveryByteButTheUnreservedOnes) {
  EXPECT_EQ(percentEncode("Ann_Lee-1.2~x"), "Ann_Lee-1.2~x");
  EXPECT_EQ(percentEncode("A b"), "A%20b");
  EXPECT_EQ(percentEncode("Tom & \"Jerry\"'s"), "Tom%20%26%20%22Jerry%22%27s");
  // Each byte of a UTF-8 character is encoded separately: c3 b6 becomes %C3%B6.
  EXPECT_EQ(percentEncode("J\xc3\xb6rg \xe6\x97\xa5"), "J%C3%B6rg%20%E6%97%A5");
  EXPECT_EQ(percentEncode("a=b?c/d%e+f#"), "a%3Db%3Fc%2Fd%25e%2Bf%23");
  EXPECT_EQ(percentEncode(""), "");
}

TEST(OnlineEntry, PreparesTheName) {
  EXPECT_EQ(prepareSubmittedName("   "), "Mr_Perfect");
  EXPECT_EQ(prepareSubmittedName(""), "Mr_Perfect");
  EXPECT_EQ(prepareSubmittedName("Ann Lee"), "Ann_Lee");
  // Outer white space is trimmed, while each inner space becomes its own underscore, so two spaces
  // give two.
  EXPECT_EQ(prepareSubmittedName(" \t Ann  Lee \n"), "Ann__Lee");
  EXPECT_EQ(submissionQuery("to var&7", "Ann&Lee", -5), "?password=to%20var%267&name=Ann%26Lee&score=-5");
  // This score does not fit in 32 bits, so narrowing it on the way would show.
  EXPECT_EQ(submissionQuery("tovar7", "B", 5'000'000'000), "?password=tovar7&name=B&score=5000000000");
}

TEST_F(Online, DrawsTheTableInRankRows) {
  std::string line;
  for (int i = 1; i <= 12; ++i) line += std::to_string(i) + ".[Ann][" + std::to_string(4500 - i) + "]<br>";
  ScoreServer server(page("<html>\nignored line\n" + line));
  useServer(server.host());
  m->menustate = "scores";
  pointAt(*m->scores_onlinebutton);
  holdLeft(true);
  m->scoresLogic();
  ASSERT_EQ(m->menustate, "online");
  ASSERT_EQ(server.requests(), std::vector<std::string>{get("", server.host())});
  // Twelve entries, plus the empty piece after the last <br>.
  EXPECT_EQ(scoreTokenizer->CountTokens(), 13);
  clearRecordedDraws();
  m->onlineDraw();
  EXPECT_TRUE(drew("Worlds Most Perfect"));
  auto r = rows();
  ASSERT_EQ(r.size(), 24u);
  EXPECT_EQ(r[0], (std::pair<std::string, float>{"1. Ann", 40}));
  EXPECT_EQ(r[1], (std::pair<std::string, float>{"4499", 40}));
  // Rows alternate name and score, so index 18 is the tenth name. Its y is 40 + 9 * 10 = 130.
  EXPECT_EQ(r[18].first, "10.  Ann");
  EXPECT_FLOAT_EQ(r[18].second, 130);
  EXPECT_EQ(r[20].first, "11. Ann");
  clearRecordedDraws();
  m->onlineDraw();
  EXPECT_EQ(rows().size(), 24u) << "every frame draws the same table";
}

TEST_F(Online, SaysSoInOneLineWhenThereIsNoTable) {
  struct Case {
    std::string reply;  // "" for a closed port
    std::string notice;
  };
  const Case cases[] = {
      {"", "The score server could not be reached"},
      {"HTTP/1.0 404 Not Found\r\n\r\n<html>\nNot found\n</html>", "The score server sent no scores"},
      {page("garbage<br><br>[x]"), "The score server sent no scores"},
  };
  for (const Case& c : cases) {
    // Declared outside the branch so that the server lives until the fetch is done.
    std::unique_ptr<ScoreServer> server;
    if (c.reply.empty()) {
      useServer("127.0.0.1:1");
    } else {
      server = std::make_unique<ScoreServer>(c.reply);
      useServer(server->host());
    }
    fetchOnlineTable(*m);
    clearRecordedDraws();
    m->onlineDraw();
    auto r = rows();
    ASSERT_EQ(r.size(), 1u) << c.notice;
    EXPECT_EQ(r[0].first, c.notice);
  }
  // An empty page address means that online scores are switched off, which has its own notice,
  // apart from that of a server that fails to answer.
  scoreServerPage.clear();
  fetchOnlineTable(*m);
  clearRecordedDraws();
  m->onlineDraw();
  EXPECT_EQ(
      rows(),
      (std::vector<std::pair<std::string, float>>{{"Online scores are off: no score server is set up", 40}}));
}

TEST_F(Online, BackReturnsToTheScoresScreen) {
  m->menustate = "online";
  pointAt(*m->online_backbutton);
  holdLeft(true);
  m->onlineLogic();
  EXPECT_EQ(m->menustate, "scores");
}

TEST_F(Online, NameEntrySubmitsAfterAPlainGet) {
  ScoreServer server(page("1.[Ann][1]"));
  useServer(server.host());
  gameConfig.scorePassword = "pa ss&";
  // The literal is split because a hex escape takes in every hex digit that follows: "\xa9e" would
  // be read as one escape.
  scriptedInput::typeText(
      " Ann L\xc3\xa9"
      "e ");
  // Enter is queued beforehand, because the call below does not return until the name entry has
  // ended.
  scriptedInput::tapKey(13);
  m->enterNameAndSubmitScore(5'000'000'123);
  EXPECT_EQ(server.requests(),
            (std::vector<std::string>{
                get("", server.host()),
                get("?password=pa%20ss%26&name=Ann_L%C3%A9e&score=5000000123", server.host())}));
}

TEST_F(Online, NothingIsSentWithoutAServerOrAnAnswer) {
  scoreServerPage.clear();
  EXPECT_FALSE(submitScore("Ann", 1));
  ScoreServer missing("HTTP/1.0 404 Not Found\r\n\r\nnope");
  useServer(missing.host());
  // The first request checks that the server answers at all. Its status does not matter, so the
  // submission follows and two requests are recorded.
  EXPECT_TRUE(submitScore("Ann", 1)) << "an error page is an answer";
  EXPECT_EQ(missing.requests().size(), 2u);
  useServer("127.0.0.1:1");
  EXPECT_FALSE(submitScore("Ann", 1));
}

// A server that takes the request and never answers holds the game only for the stream's bound.
TEST_F(Online, ASilentServerLeavesTheGameResponsive) {
  ScoreServer silent("");
  useServer(silent.host());
  const auto start = Clock::now();
  EXPECT_FALSE(submitScore("Ann", 1));
  // Must stay below the 20 s after which the server itself gives up, or its hang-up could end the
  // wait in place of the stream's own bound.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));
  EXPECT_EQ(silent.requests().size(), 1u) << "no submission after a failed check";
}

}  // namespace
