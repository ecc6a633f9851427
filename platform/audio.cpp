#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/stream.h"
#include "platform/vorbis_reader.h"

namespace {

constexpr int kMaxVoices = 64;
// Decoded PCM per sound; a five-minute stereo track at 44.1 kHz takes about 53 MB.
constexpr std::size_t kMaxPcmBytes = 256u << 20;
constexpr float kMinRate = 0.01f;
constexpr float kMaxRate = 100.0f;
// A streamed play keeps this many buffers queued and the refill thread tops them up every period:
// about 0.7 s of music at 44.1 kHz, far more than a late wake of the thread takes.
constexpr int kStreamBuffers = 4;
constexpr std::size_t kStreamBufferFrames = 8192;
constexpr auto kRefillPeriod = std::chrono::milliseconds(20);

struct Pcm {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;
  int frequency = 0;
};

}  // namespace

struct SoundData {
  double length = 0;  // seconds of one pass
  bool loop = false;
  ALuint buffer = 0;  // 0: this sound plays silently unless it is streamed
  // A streamed sound keeps its compressed file and decodes it while it plays.
  std::vector<unsigned char> ogg;
  std::uint64_t epoch = 0;
  ~SoundData();
};

struct ChannelData {
  bool placeholder = false;
  float volume = 1;
  float rate = 1;
  int voice = -1;
  std::uint64_t serial = 0;
};

namespace {

// One play of a streamed sound: its own decoder and buffers, refilled on the source it plays on.
struct StreamPlay {
  Sound sound;  // keeps the compressed file alive
  VorbisReader reader;
  ALuint source = 0;
  ALuint buffers[kStreamBuffers] = {};
  ALenum format = AL_FORMAT_MONO16;
  std::vector<std::int16_t> scratch;  // one buffer's worth, so a refill allocates nothing
  std::atomic<bool> dry{false};       // nothing left queued and nothing more to decode
  std::atomic<std::int64_t> framesQueued{0};
};

struct Voice {
  ALuint source = 0;
  bool busy = false;
  bool audible = false;      // on an OpenAL source; otherwise timed on the clock
  std::uint64_t serial = 0;  // new for every play, so a stale channel never steers a reused voice
  std::uint64_t order = 0;   // start order, for stealing the oldest
  Sound sound;
  std::unique_ptr<StreamPlay> stream;
  double start = 0;   // clock time of the last (re)base
  double played = 0;  // sound seconds played before start
  float rate = 1;
};

struct Engine {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::uint64_t epoch = 1;
  std::vector<Voice> voices;
  int capacity = kMaxVoices;
  std::uint64_t starts = 0;
  std::function<double()> clock;

  // Streamed plays are refilled on a thread of their own: the frame loop stands still during HTTP
  // requests and while a key is awaited, and the music must play on through both.
  std::mutex streamLock;  // guards streams and the buffer queue of every streamed source
  std::condition_variable streamWake;
  std::vector<StreamPlay*> streams;
  std::thread streamer;
  bool streamerQuit = false;
  bool exitHooked = false;

  double now() const {
    if (clock) return clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
};

// Never destroyed: sounds held in process-wide values may be released after static destructors run.
Engine& engine() {
  static Engine* e = new Engine();
  return *e;
}

bool voiceDone(const Engine& e, const Voice& v) {
  if (!v.busy) return true;
  if (v.stream) return v.stream->dry;  // a source that ran short is resumed by the refill
  if (v.audible) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING && state != AL_PAUSED;
  }
  if (v.sound->loop) return false;
  return v.played + (e.now() - v.start) * v.rate >= v.sound->length;
}

// ---- streaming ----

bool fillBuffer(StreamPlay& s, ALuint buffer) {
  std::size_t frames = s.reader.read(s.scratch.data(), kStreamBufferFrames, true);
  if (!frames) return false;
  alBufferData(buffer, s.format, s.scratch.data(),
               static_cast<ALsizei>(frames * s.reader.channels() * sizeof(std::int16_t)), s.reader.frequency());
  s.framesQueued += static_cast<std::int64_t>(frames);
  return true;
}

// With streamLock held.
void refill(StreamPlay& s) {
  ALint processed = 0;
  alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(s.source, 1, &buffer);
    if (buffer && fillBuffer(s, buffer)) alSourceQueueBuffers(s.source, 1, &buffer);
  }
  ALint queued = 0, state = AL_STOPPED;
  alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
  alGetSourcei(s.source, AL_SOURCE_STATE, &state);
  if (queued == 0)
    s.dry = true;
  else if (state == AL_STOPPED)
    alSourcePlay(s.source);  // it ran short before this refill
}

void streamLoop(Engine* e) {
  std::unique_lock<std::mutex> lock(e->streamLock);
  while (!e->streamerQuit) {
    for (StreamPlay* s : e->streams) refill(*s);
    if (e->streams.empty())
      e->streamWake.wait(lock);
    else
      e->streamWake.wait_for(lock, kRefillPeriod);
  }
}

void stopStreamer(Engine& e) {
  {
    std::lock_guard<std::mutex> lock(e.streamLock);
    e.streamerQuit = true;
  }
  e.streamWake.notify_all();
  if (e.streamer.joinable()) e.streamer.join();
  e.streamerQuit = false;
}

// Queues the first buffers of sound on v's source (gain and pitch already set) and starts it.
bool startStream(Engine& e, Voice& v, const Sound& sound) {
  auto s = std::make_unique<StreamPlay>();
  if (!s->reader.open(sound->ogg.data(), sound->ogg.size())) return false;
  s->sound = sound;
  s->source = v.source;
  s->format = s->reader.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  s->scratch.resize(kStreamBufferFrames * s->reader.channels());
  alGetError();
  alGenBuffers(kStreamBuffers, s->buffers);
  if (alGetError() != AL_NO_ERROR) return false;
  int filled = 0;
  while (filled < kStreamBuffers && fillBuffer(*s, s->buffers[filled])) ++filled;
  alSourcei(v.source, AL_BUFFER, 0);
  alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the decoder loops; the source only plays the queue
  if (filled) {
    alSourceQueueBuffers(v.source, filled, s->buffers);
    alSourcePlay(v.source);
  }
  if (!filled || alGetError() != AL_NO_ERROR) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteBuffers(kStreamBuffers, s->buffers);
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(e.streamLock);
    e.streams.push_back(s.get());
    if (!e.streamer.joinable()) e.streamer = std::thread(streamLoop, &e);
  }
  // A program that ends by exit() with music playing must not leave the thread refilling while
  // OpenAL is torn down.
  if (!e.exitHooked) e.exitHooked = std::atexit([] { stopStreamer(engine()); }) == 0;
  e.streamWake.notify_one();
  v.stream = std::move(s);
  return true;
}

void release(Engine& e, Voice& v) {
  if (v.stream) {
    std::lock_guard<std::mutex> lock(e.streamLock);
    e.streams.erase(std::find(e.streams.begin(), e.streams.end(), v.stream.get()));
  }
  if (v.audible) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
  }
  if (v.stream) {
    alDeleteBuffers(kStreamBuffers, v.stream->buffers);
    v.stream.reset();
  }
  v.busy = v.audible = false;
  v.sound.reset();
}

void sweep(Engine& e) {
  for (Voice& v : e.voices)
    if (v.busy && voiceDone(e, v)) release(e, v);
}

void resetPool(Engine& e) {
  for (Voice& v : e.voices) {
    release(e, v);
    if (v.source) alDeleteSources(1, &v.source);
  }
  e.voices.clear();
  e.capacity = kMaxVoices;
}

int acquireVoice(Engine& e) {
  sweep(e);
  for (std::size_t i = 0; i < e.voices.size(); ++i)
    if (!e.voices[i].busy) return static_cast<int>(i);
  if (static_cast<int>(e.voices.size()) < e.capacity) {
    Voice v;
    if (e.context) {
      alGetError();
      alGenSources(1, &v.source);
      if (alGetError() != AL_NO_ERROR) v.source = 0;
      if (!v.source && !e.voices.empty()) e.capacity = static_cast<int>(e.voices.size());
    }
    if (v.source || !e.context || e.voices.empty()) {
      e.voices.push_back(std::move(v));
      return static_cast<int>(e.voices.size()) - 1;
    }
  }
  // Every voice is taken: cut the oldest play, preferring one that would end by itself.
  int victim = -1;
  for (int pass = 0; pass < 2 && victim < 0; ++pass)
    for (std::size_t i = 0; i < e.voices.size(); ++i) {
      const Voice& v = e.voices[i];
      if (pass == 0 && v.sound->loop) continue;
      if (victim < 0 || v.order < e.voices[victim].order) victim = static_cast<int>(i);
    }
  release(e, e.voices[victim]);
  return victim;
}

Voice* voiceOf(Engine& e, const Channel& ch) {
  if (!ch || ch->voice < 0 || ch->voice >= static_cast<int>(e.voices.size())) return nullptr;
  Voice& v = e.voices[ch->voice];
  if (!v.busy || v.serial != ch->serial) return nullptr;
  return &v;
}

void closeDevice(Engine& e) {
  stopStreamer(e);
  resetPool(e);
  if (e.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(e.context);
  }
  if (e.device) alcCloseDevice(e.device);
  e.context = nullptr;
  e.device = nullptr;
  ++e.epoch;
}

// ---- decoding ----

bool pcmTooBig(std::size_t samples) {
  return samples * sizeof(std::int16_t) > kMaxPcmBytes;
}

std::uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// SDL allocates a chunk it reads by its declared length before reading it, so every chunk it walks,
// up to the format and data chunks, must lie within the bytes present. The last one may lack its
// pad byte, which is not part of its length.
bool wavChunksInFile(const std::vector<unsigned char>& bytes) {
  bool format = false, data = false;
  for (std::uint64_t pos = 12; !(format && data);) {
    if (pos + 8 > bytes.size()) return false;
    const unsigned char* chunk = bytes.data() + pos;
    std::uint64_t length = le32(chunk + 4);
    if (pos + 8 + length > bytes.size()) return false;
    format = format || std::memcmp(chunk, "fmt ", 4) == 0;
    data = data || std::memcmp(chunk, "data", 4) == 0;
    pos += 8 + length + (length & 1);
  }
  return true;
}

bool decodeWav(const std::vector<unsigned char>& bytes, Pcm& out) {
  // A file cut short is refused rather than played up to the cut. The RIFF size is not trusted to
  // bound the walk: streaming writers leave it 0, others get it wrong.
  static const bool hinted = [] {
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "ignore");
    return true;
  }();
  (void)hinted;
  if (!wavChunksInFile(bytes)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) return false;
  int channels = format.channels >= 2 ? 2 : 1;
  std::size_t inFrameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * std::max<int>(format.channels, 1);
  // Less than one frame is an empty sound; SDL may hand back no buffer at all for it.
  bool ok = buf && len >= inFrameBytes && format.freq > 0;
  SDL_AudioCVT cvt;
  ok = ok && SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                               static_cast<Uint8>(channels), format.freq) >= 0;
  if (ok && static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult) > kMaxPcmBytes) ok = false;
  if (ok) {
    std::vector<Uint8> work(static_cast<std::size_t>(len) * cvt.len_mult);
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
    std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
    std::size_t frameBytes = sizeof(std::int16_t) * channels;
    ok = ok && outBytes >= frameBytes;
    if (ok) {
      out.samples.resize(outBytes / frameBytes * channels);
      std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(std::int16_t));
      out.channels = channels;
      out.frequency = format.freq;
    }
  }
  SDL_FreeWAV(buf);
  return ok;
}

bool decodeOgg(const std::vector<unsigned char>& bytes, Pcm& out) {
  VorbisReader reader;
  if (!reader.open(bytes.data(), bytes.size())) return false;
  out.channels = reader.channels();
  out.frequency = reader.frequency();
  constexpr std::size_t kChunkFrames = 4096;
  while (true) {
    std::size_t have = out.samples.size();
    if (pcmTooBig(have + kChunkFrames * out.channels)) return false;
    out.samples.resize(have + kChunkFrames * out.channels);
    std::size_t got = reader.read(out.samples.data() + have, kChunkFrames, false);
    out.samples.resize(have + got * out.channels);
    if (got == 0) return true;
  }
}

}  // namespace

SoundData::~SoundData() {
  Engine& e = engine();
  if (buffer && epoch == e.epoch && e.context) alDeleteBuffers(1, &buffer);
}

bool setAudioDriver(const std::string& name) {
  Engine& e = engine();
  if (name.empty() || name == "Null") {
    closeDevice(e);
    return false;
  }
  if (name != "DirectSound" && name != "OpenAL" && name != "Default") return e.context != nullptr;
  closeDevice(e);
  e.device = alcOpenDevice(nullptr);
  if (e.device) e.context = alcCreateContext(e.device, nullptr);
  if (!e.context || !alcMakeContextCurrent(e.context)) {
    closeDevice(e);
    return false;
  }
  return true;
}

bool audioDeviceOpen() {
  return engine().context != nullptr;
}

void shutdownAudio() {
  closeDevice(engine());
}

void setAudioClock(std::function<double()> secondsNow) {
  Engine& e = engine();
  // Plays timed on the old clock would jump; rebase them on the new one.
  double before = e.now();
  e.clock = std::move(secondsNow);
  double after = e.now();
  for (Voice& v : e.voices)
    if (v.busy && !v.audible) v.start += after - before;
}

namespace {

// A looping OGG (the music) is not decoded here: each play decodes it as it goes. It is refused
// when its first samples cannot be decoded, as a sound decoded whole would be.
Sound loadStreamed(std::vector<unsigned char> bytes) {
  VorbisReader probe;
  if (!probe.open(bytes.data(), bytes.size())) return nullptr;
  std::int16_t first[2];
  if (probe.read(first, 1, false) == 0) return nullptr;
  auto sound = std::make_shared<SoundData>();
  sound->loop = true;
  sound->length = static_cast<double>(probe.declaredFrames()) / probe.frequency();
  sound->ogg = std::move(bytes);
  Engine& e = engine();
  if (e.context) sound->epoch = e.epoch;
  return sound;
}

}  // namespace

Sound loadSound(const std::string& path, int flags) {
  auto bytes = readAllBytes(path);
  if (!bytes || bytes->size() < 12) return nullptr;
  bool ogg = std::memcmp(bytes->data(), "OggS", 4) == 0;
  if (ogg && (flags & 1)) return loadStreamed(std::move(*bytes));
  Pcm pcm;
  bool ok = false;
  if (std::memcmp(bytes->data(), "RIFF", 4) == 0 && std::memcmp(bytes->data() + 8, "WAVE", 4) == 0)
    ok = decodeWav(*bytes, pcm);
  else if (ogg)
    ok = decodeOgg(*bytes, pcm);
  if (!ok || pcm.samples.empty()) return nullptr;

  auto sound = std::make_shared<SoundData>();
  sound->loop = (flags & 1) != 0;
  std::size_t frames = pcm.samples.size() / pcm.channels;
  sound->length = static_cast<double>(frames) / pcm.frequency;
  Engine& e = engine();
  if (e.context) {
    alGetError();
    alGenBuffers(1, &sound->buffer);
    if (alGetError() == AL_NO_ERROR) {
      alBufferData(sound->buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                   pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)),
                   pcm.frequency);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sound->buffer);
        sound->buffer = 0;
      }
    } else {
      sound->buffer = 0;
    }
    sound->epoch = e.epoch;
  }
  return sound;
}

double soundLength(const Sound& sound) {
  return sound ? sound->length : 0.0;
}
bool soundLoops(const Sound& sound) {
  return sound && sound->loop;
}

Channel allocChannel() {
  return std::make_shared<ChannelData>();
}

Channel placeholderChannel() {
  auto ch = std::make_shared<ChannelData>();
  ch->placeholder = true;
  return ch;
}

bool isPlaceholderChannel(const Channel& channel) {
  return channel && channel->placeholder;
}

void stopChannel(const Channel& channel) {
  Engine& e = engine();
  if (Voice* v = voiceOf(e, channel)) release(e, *v);
  if (channel) channel->voice = -1;
}

void playSound(const Sound& sound, const Channel& channel) {
  if (!channel || channel->placeholder) return;
  stopChannel(channel);
  if (!sound) return;
  Engine& e = engine();
  int index = acquireVoice(e);
  Voice& v = e.voices[index];
  v.busy = true;
  v.serial = ++e.starts;
  v.order = v.serial;
  v.sound = sound;
  v.start = e.now();
  v.played = 0;
  v.rate = channel->rate;
  v.audible = false;
  bool streamed = !sound->ogg.empty();
  if (v.source && (sound->buffer || streamed) && sound->epoch == e.epoch) {
    alGetError();
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    alSourcef(v.source, AL_GAIN, channel->volume);
    alSourcef(v.source, AL_PITCH, channel->rate);
    if (streamed) {
      v.audible = startStream(e, v, sound);
    } else {
      alSourcei(v.source, AL_BUFFER, static_cast<ALint>(sound->buffer));
      alSourcei(v.source, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
      alSourcePlay(v.source);
      v.audible = alGetError() == AL_NO_ERROR;
      if (!v.audible) alSourcei(v.source, AL_BUFFER, 0);
    }
  }
  channel->voice = index;
  channel->serial = v.serial;
}

Channel playSound(const Sound& sound) {
  Channel ch = allocChannel();
  playSound(sound, ch);
  return ch;
}

void setChannelVolume(const Channel& channel, float volume) {
  if (!channel || channel->placeholder) return;
  channel->volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as 0
  Engine& e = engine();
  if (Voice* v = voiceOf(e, channel); v && v->audible) alSourcef(v->source, AL_GAIN, channel->volume);
}

void setChannelRate(const Channel& channel, float rate) {
  if (!channel || channel->placeholder) return;
  channel->rate = rate > kMinRate ? std::min(rate, kMaxRate) : kMinRate;
  Engine& e = engine();
  Voice* v = voiceOf(e, channel);
  if (!v) return;
  if (v->audible) {
    alSourcef(v->source, AL_PITCH, channel->rate);
  } else {
    double now = e.now();
    v->played += (now - v->start) * v->rate;
    v->start = now;
  }
  v->rate = channel->rate;
}

bool channelPlaying(const Channel& channel) {
  Engine& e = engine();
  Voice* v = voiceOf(e, channel);
  if (!v) return false;
  if (!voiceDone(e, *v)) return true;
  release(e, *v);
  return false;
}

int audioVoiceCapacity() {
  return engine().capacity;
}

int audioVoicesInUse() {
  Engine& e = engine();
  sweep(e);
  return static_cast<int>(
      std::count_if(e.voices.begin(), e.voices.end(), [](const Voice& v) { return v.busy; }));
}

std::int64_t channelStreamedFrames(const Channel& channel) {
  Voice* v = voiceOf(engine(), channel);
  return v && v->stream ? v->stream->framesQueued.load() : 0;
}
