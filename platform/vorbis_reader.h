#pragma once
// Ogg Vorbis held in memory, read as interleaved signed 16-bit PCM a piece at a time: once through
// for sounds decoded whole, or round and round for music that is decoded while it plays.
#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>

class VorbisReader {
 public:
  VorbisReader() = default;
  VorbisReader(const VorbisReader&) = delete;
  VorbisReader& operator=(const VorbisReader&) = delete;
  ~VorbisReader();

  // data must outlive the reader. Only mono and stereo files open.
  bool open(const unsigned char* data, std::size_t size);
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames of one pass as the headers give them.
  std::int64_t declaredFrames() const;

  // Fills out with up to frames frames. The end of the data, a damaged stretch that cannot be read
  // past or a chained part in another format ends a pass. Once through, 0 means the pass is over;
  // looping, a pass ends by going back to the first sample and reading on into the same out, and 0
  // means a whole pass gave nothing.
  std::size_t read(std::int16_t* out, std::size_t frames, bool loop);

 private:
  std::size_t readPass(std::int16_t* out, std::size_t frames);

  OggVorbis_File file_{};
  bool open_ = false;
  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  int channels_ = 0;
  int frequency_ = 0;
  bool passOver_ = false;
  bool passGaveFrames_ = false;

  static size_t readBytes(void* ptr, size_t size, size_t nmemb, void* self);
  static int seekBytes(void* self, ogg_int64_t offset, int whence);
  static long tellBytes(void* self);
};
