#pragma once
// Byte streams over three kinds of path:
//   "incbin::NAME"      a file registered with registerEmbeddedFile (read only);
//   "http::HOST/PATH"   an HTTP/1.0 GET on port 80 (HOST may be HOST:PORT); reading yields the reply
//                       body, opening for writing sends the request and reads nothing back;
//   anything else       a file relative to the working directory.
// HTTP requests block the frame loop (the window still answers and takes a close, which gives the
// request up): connect timeout 3 s, whole request 8 s, body at most 1 MiB. Any failure
// (bad host, no answer, too long, too big) gives a failed open.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct StreamData;
// Empty when the open failed. Every call accepts an empty stream.
using Stream = std::shared_ptr<StreamData>;

// data must stay valid for the whole run (the embedded table does). A name registered again is
// replaced.
void registerEmbeddedFile(const std::string& name, const unsigned char* data, std::size_t size);

Stream openReadStream(const std::string& path);
// Files are created or truncated; "http::" sends the request (see above); "incbin::" fails.
Stream openWriteStream(const std::string& path);

// One line of 8-bit text: ends at LF or NUL (or the end of the data); every CR is dropped.
// Returns "" at the end.
std::string readLine(const Stream& stream);
// True when nothing is left to read (always for write streams and empty ones).
bool eof(const Stream& stream);
// Writes text and a LF (file write streams only; others ignore it).
void writeLine(const Stream& stream, const std::string& text);
void closeStream(const Stream& stream);

// Largest file readAllBytes and the read streams take in.
constexpr std::size_t kMaxFileBytes = 256u << 20;
// Whole contents of a plain or "incbin::" path, for the image, font, sound and model loaders.
// nullopt when it is missing, unreadable, not a regular file (FIFOs, devices and folders are
// never read), larger than kMaxFileBytes, or an "http::" path. Read streams of files follow the
// same rules.
std::optional<std::vector<unsigned char>> readAllBytes(const std::string& path);
// Whether readAllBytes would find a file at path, found without reading it.
bool fileReadable(const std::string& path);

// The HOST part of an "http::" path: a host name, an IPv4 address or a bracketed IPv6 address,
// optionally followed by ":PORT" (1..65535).
bool validHttpHost(const std::string& host);
