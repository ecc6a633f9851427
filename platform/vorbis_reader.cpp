/*
 * Decodes Ogg Vorbis from a memory block by giving libvorbisfile callbacks that act on data_,
 * size_ and pos_. open must succeed before read yields anything. read leaves the decoding to
 * readPass and, when looping, seeks back to the start each time a pass ends. The library keeps the
 * this pointer, so the reader must stay at one address while open.
 */
#include "platform/vorbis_reader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

VorbisReader::~VorbisReader() {
  if (open_) ov_clear(&file_);
}

size_t VorbisReader::readBytes(void* ptr, size_t size, size_t nmemb, void* self) {
  auto* r = static_cast<VorbisReader*>(self);
  // Cut to the bytes left, so at the end this returns 0, which the library takes as end of file.
  std::size_t n = std::min(size * nmemb, r->size_ - r->pos_);
  if (n) std::memcpy(ptr, r->data_ + r->pos_, n);
  r->pos_ += n;
  return size ? n / size : 0;
}

// Accepts 0 to size_ inclusive; the end itself must be reachable because the library seeks there
// to find the length.
int VorbisReader::seekBytes(void* self, ogg_int64_t offset, int whence) {
  auto* r = static_cast<VorbisReader*>(self);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos_)
                                          : static_cast<ogg_int64_t>(r->size_);
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->size_)) return -1;
  r->pos_ = static_cast<std::size_t>(to);
  return 0;
}

long VorbisReader::tellBytes(void* self) {
  return static_cast<long>(static_cast<VorbisReader*>(self)->pos_);
}

bool VorbisReader::open(const unsigned char* data, std::size_t size) {
  if (open_) ov_clear(&file_);
  open_ = false;
  data_ = data;
  size_ = size;
  pos_ = 0;
  passOver_ = passGaveFrames_ = false;
  // The close callback is null because the reader does not own the memory.
  ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
  // A failed open clears the file itself.
  if (ov_open_callbacks(this, &file_, nullptr, 0, callbacks) != 0) return false;
  open_ = true;
  vorbis_info* info = ov_info(&file_, -1);
  if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || info->rate > INT_MAX) {
    ov_clear(&file_);
    open_ = false;
    return false;
  }
  channels_ = info->channels;
  frequency_ = static_cast<int>(info->rate);
  return true;
}

std::int64_t VorbisReader::declaredFrames() const {
  if (!open_) return 0;
  ogg_int64_t n = ov_pcm_total(const_cast<OggVorbis_File*>(&file_), -1);
  // ov_pcm_total reports errors as negative numbers; they become 0.
  return n > 0 ? n : 0;
}

std::size_t VorbisReader::readPass(std::int16_t* out, std::size_t frames) {
  std::size_t done = 0;
  const std::size_t frameBytes = sizeof(std::int16_t) * channels_;
  while (done < frames && !passOver_) {
    // Capped at 1 MiB so that the byte count fits an int; the loop asks again for the rest.
    int want = static_cast<int>(std::min<std::size_t>((frames - done) * frameBytes, 1u << 20));
    int section = 0;
    // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
    long n = ov_read(&file_, reinterpret_cast<char*>(out + done * channels_), want, 0, 2, 1, &section);
    if (n == OV_HOLE) continue;  // a gap in the data: play on after it
    // End of data and errors leave now null and end the pass. So does a section in another format,
    // whose samples are not counted in done.
    vorbis_info* now = n > 0 ? ov_info(&file_, section) : nullptr;
    if (!now || now->channels != channels_ || now->rate != frequency_) {
      passOver_ = true;
      break;
    }
    done += static_cast<std::size_t>(n) / frameBytes;
  }
  if (done) passGaveFrames_ = true;
  return done;
}

std::size_t VorbisReader::read(std::int16_t* out, std::size_t frames, bool loop) {
  if (!open_) return 0;
  std::size_t done = readPass(out, frames);
  // A pass that gave nothing ends the loop, or a damaged file would be spun through for ever.
  while (loop && done < frames && passOver_ && passGaveFrames_) {
    if (ov_pcm_seek(&file_, 0) != 0) break;
    // Cleared before the new pass, so passGaveFrames_ tells whether this pass alone gave anything.
    passOver_ = passGaveFrames_ = false;
    done += readPass(out + done * channels_, frames - done);
  }
  return done;
}
