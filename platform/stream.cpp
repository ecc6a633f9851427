#include "platform/stream.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "platform/display.h"

// Keeps pos <= size. For memory reads, data points into owned or straight at a registered array,
// so owned must not be resized while data is in use.
struct StreamData {
  enum class Kind { Read, WriteFile, Sent };
  Kind kind = Kind::Read;
  std::vector<unsigned char> owned;  // file and HTTP contents; embedded files are not copied
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
  std::FILE* out = nullptr;

  // Closes the file when the last holder lets go without closeStream, which nulls out and so
  // prevents a second fclose.
  ~StreamData() {
    if (out) std::fclose(out);
  }
};

namespace {

constexpr std::string_view kIncbin = "incbin::";
constexpr std::string_view kHttp = "http::";
constexpr std::size_t kMaxHttpBody = 1u << 20;
constexpr long kConnectTimeoutMs = 3000;
constexpr long kRequestTimeoutMs = 8000;

struct Embedded {
  const unsigned char* data;
  std::size_t size;
};

// The local static is built on first use, so a registration made during static initialisation of
// another source file finds a live table.
std::map<std::string, Embedded>& embeddedFiles() {
  static std::map<std::string, Embedded> files;
  return files;
}

// compare cuts the range to the length of s, so a string shorter than the prefix compares unequal
// instead of throwing.
bool startsWith(const std::string& s, std::string_view prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

// path must already start with kIncbin: "incbin::a.png" looks up "a.png". The returned pointer
// survives later registrations, since map nodes do not move.
const Embedded* findEmbedded(const std::string& path) {
  auto& files = embeddedFiles();
  auto it = files.find(path.substr(kIncbin.size()));
  return it == files.end() ? nullptr : &it->second;
}

// Only regular files are read, and their size is known before any byte is: a FIFO would block the
// open and the read, a device could pour out bytes without end.
bool readableKind(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_size >= 0 && static_cast<std::uintmax_t>(st.st_size) <= kMaxFileBytes;
}

// Opened without blocking so that a FIFO can be told apart before it waits for a writer.
std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  // The check is made on the open descriptor, not the path, so the file judged is the file read
  // even if the path is replaced in between.
  if (::fstat(fd, &st) != 0 || !readableKind(st)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  bool ok = true;
  // A file that grows while it is read is cut at its size when it was opened.
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal arrived before any byte was read; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // Zero means the file shrank since fstat. With 100 bytes expected and 60 read, the resize
    // below leaves 60.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // A read error discards the part already read, so callers never take half a file for a whole
  // one.
  if (!ok) return std::nullopt;
  bytes.resize(got);
  return bytes;
}

bool isDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Checks each dot-separated label: 1 to 63 letters, digits or hyphens, with no hyphen at either
// end. An empty label fails, so "a..b" and the trailing dot in "host." are refused.
bool validHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  bool allNumeric = true;
  std::size_t start = 0;
  // The <= gives a name ending in a dot one more turn, in which its empty last label is seen.
  // After a normal last label start is size + 1 and the loop ends.
  while (start <= name.size()) {
    std::size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    std::string_view label = name.substr(start, end - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
      bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!alnum && c != '-') return false;
    }
    if (!isDigits(label)) allNumeric = false;
    start = end + 1;
  }
  // One label with a letter or hyphen is enough to make it a name. "10.1" goes on to inet_pton,
  // which wants four parts and refuses it.
  if (!allNumeric) return true;
  // Numbers only: it must be a proper dotted IPv4 address, not something a resolver reinterprets.
  in_addr addr;
  return inet_pton(AF_INET, std::string(name).c_str(), &addr) == 1;
}

struct HttpRequest {
  bool sendOnly = false;
  bool tooBig = false;
  std::vector<unsigned char> body;
};

// libcurl treats any return other than size * nmemb as a failure and stops with CURLE_WRITE_ERROR;
// httpGet tells the deliberate stops apart by sendOnly and tooBig.
size_t onBody(char* ptr, size_t size, size_t nmemb, void* user) {
  auto* req = static_cast<HttpRequest*>(user);
  std::size_t n = size * nmemb;
  if (req->sendOnly) return 0;  // the request is out and answered; the reply is not wanted
  // Tested before the insert, so body never grows past the limit even when the server declares no
  // length.
  if (req->body.size() + n > kMaxHttpBody) {
    req->tooBig = true;
    return 0;
  }
  req->body.insert(req->body.end(), ptr, ptr + n);
  return n;
}

// Runs the transfer, taking in the window's events at least this often meanwhile.
constexpr int kWindowBeatMs = 50;

// Drives one transfer to its end while the window keeps answering: the frame loop stands still, but
// the window manager's ping is answered, and a close of the window or a close signal gives the
// request up at once, for the program is to end, not wait out the timeouts.
CURLcode performAnswering(CURL* curl) {
  CURLM* multi = curl_multi_init();
  if (!multi) return CURLE_OUT_OF_MEMORY;
  if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
    curl_multi_cleanup(multi);
    return CURLE_FAILED_INIT;
  }
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  for (;;) {
    keepWindowAnswering();
    if (closeRequestPending()) break;
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_RECV_ERROR;
      break;
    }
    int queued = 0;
    const CURLMsg* msg = curl_multi_info_read(multi, &queued);
    if (msg && msg->msg == CURLMSG_DONE) {
      result = msg->data.result;
      break;
    }
    if (running == 0) {  // ended without a word, which curl never does; not a success
      result = CURLE_RECV_ERROR;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, kWindowBeatMs, nullptr);
  }
  curl_multi_remove_handle(multi, curl);
  curl_multi_cleanup(multi);
  return result;
}

// Runs one GET for "http::HOST/PATH". nullopt on any failure.
std::optional<std::vector<unsigned char>> httpGet(const std::string& address, bool sendOnly) {
  std::size_t slash = address.find('/');
  std::string host = address.substr(0, slash);
  std::string path = slash == std::string::npos ? "/" : address.substr(slash);
  if (!validHttpHost(host)) return std::nullopt;
  for (unsigned char c : path)
    if (c <= 0x20 || c >= 0x7f) return std::nullopt;  // would break the request line

  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!curlReady) return std::nullopt;
  CURL* curl = curl_easy_init();
  if (!curl) return std::nullopt;
  HttpRequest req;
  req.sendOnly = sendOnly;
  std::string url = "http://" + host + path;
  curl_slist* headers = curl_slist_append(nullptr, "Accept:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, kRequestTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxHttpBody));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &req);
  CURLcode rc = performAnswering(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);

  // The status is not judged: an error page is a reply like any other.
  bool ok = rc == CURLE_OK || (sendOnly && rc == CURLE_WRITE_ERROR && status != 0);
  if (!ok || req.tooBig || status == 0) return std::nullopt;
  return std::move(req.body);
}

// data is taken after the move into owned, since it must point at the buffer the stream keeps.
// Empty bytes give a valid stream that is at eof at once.
Stream memoryStream(std::vector<unsigned char> bytes) {
  auto s = std::make_shared<StreamData>();
  s->owned = std::move(bytes);
  s->data = s->owned.data();
  s->size = s->owned.size();
  return s;
}

}  // namespace

// Null data is stored with size 0, so no reader follows the pointer. Streams already open on a
// replaced name keep the old array.
void registerEmbeddedFile(const std::string& name, const unsigned char* data, std::size_t size) {
  embeddedFiles()[name] = Embedded{data, data ? size : 0};
}

// Splits off the port, then checks each part: "[::1]:8080" gives "::1" and "8080". Without
// brackets the first colon starts the port, so a bare IPv6 address fails.
bool validHttpHost(const std::string& host) {
  std::string_view h = host;
  std::string_view port;
  if (!h.empty() && h.front() == '[') {
    std::size_t close = h.find(']');
    if (close == std::string_view::npos) return false;
    std::string inner(h.substr(1, close - 1));
    in6_addr addr;
    if (inet_pton(AF_INET6, inner.c_str(), &addr) != 1) return false;
    std::string_view rest = h.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      // A colon with nothing after it is refused here, because further down an empty port means
      // that none was given.
      if (port.empty()) return false;
    }
  } else {
    std::size_t colon = h.find(':');
    if (colon != std::string_view::npos) {
      port = h.substr(colon + 1);
      h = h.substr(0, colon);
      if (port.empty()) return false;
    }
    if (!validHostName(h)) return false;
  }
  if (port.empty()) return true;
  // Five digits at most keeps stoi within int; 99999 gets this far and is refused by the range
  // test.
  if (!isDigits(port) || port.size() > 5) return false;
  int n = std::stoi(std::string(port));
  return n >= 1 && n <= 65535;
}

std::optional<std::vector<unsigned char>> readAllBytes(const std::string& path) {
  if (startsWith(path, kIncbin)) {
    const Embedded* e = findEmbedded(path);
    if (!e || e->size > kMaxFileBytes) return std::nullopt;
    return std::vector<unsigned char>(e->data, e->data + e->size);
  }
  if (startsWith(path, kHttp)) return std::nullopt;
  return readFile(path);
}

bool fileReadable(const std::string& path) {
  if (startsWith(path, kIncbin)) {
    const Embedded* e = findEmbedded(path);
    return e && e->size <= kMaxFileBytes;
  }
  if (path.empty() || startsWith(path, kHttp)) return false;
  struct stat st;
  // Looks at the path without opening it, so a FIFO cannot block here. The answer can be out of
  // date by the time the file is read.
  return ::stat(path.c_str(), &st) == 0 && readableKind(st) && ::access(path.c_str(), R_OK) == 0;
}

Stream openReadStream(const std::string& path) {
  if (startsWith(path, kIncbin)) {
    const Embedded* e = findEmbedded(path);
    if (!e) return nullptr;
    auto s = std::make_shared<StreamData>();
    // Embedded bytes are read in place, so owned stays empty.
    s->data = e->data;
    s->size = e->size;
    return s;
  }
  auto bytes = startsWith(path, kHttp) ? httpGet(path.substr(kHttp.size()), false) : readFile(path);
  if (!bytes) return nullptr;
  return memoryStream(std::move(*bytes));
}

Stream openWriteStream(const std::string& path) {
  if (startsWith(path, kIncbin)) return nullptr;
  auto s = std::make_shared<StreamData>();
  if (startsWith(path, kHttp)) {
    // The request is finished before the stream exists. Its out stays null, so writeLine does
    // nothing on it.
    if (!httpGet(path.substr(kHttp.size()), true)) return nullptr;
    s->kind = StreamData::Kind::Sent;
    return s;
  }
  s->out = std::fopen(path.c_str(), "wb");
  if (!s->out) return nullptr;
  s->kind = StreamData::Kind::WriteFile;
  return s;
}

// "ab\r\ncd" gives "ab" and then "cd". A blank line and the end of the data both give "", so
// callers need eof to tell them apart.
std::string readLine(const Stream& stream) {
  std::string line;
  if (!stream) return line;
  StreamData& s = *stream;
  while (s.pos < s.size) {
    unsigned char c = s.data[s.pos++];
    if (c == '\n' || c == 0) break;
    if (c != '\r') line.push_back(static_cast<char>(c));
  }
  return line;
}

bool eof(const Stream& stream) {
  return !stream || stream->pos >= stream->size;
}

void writeLine(const Stream& stream, const std::string& text) {
  if (!stream || !stream->out) return;
  std::fwrite(text.data(), 1, text.size(), stream->out);
  std::fputc('\n', stream->out);
}

// Acts on the shared StreamData, so every copy of the handle is closed too. Afterwards eof is true
// and readLine gives "", and a second close changes nothing.
void closeStream(const Stream& stream) {
  if (!stream) return;
  if (stream->out) {
    std::fclose(stream->out);
    stream->out = nullptr;
  }
  stream->owned.clear();
  stream->owned.shrink_to_fit();
  stream->data = nullptr;
  stream->size = stream->pos = 0;
}
