#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/stream.h"

namespace {

constexpr int kMaxVoices = 64;
// Decoded PCM per sound; a five-minute stereo track at 44.1 kHz takes about 53 MB.
constexpr std::size_t kMaxPcmBytes = 256u << 20;
constexpr float kMinRate = 0.01f;
constexpr float kMaxRate = 100.0f;

struct Pcm {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;
  int frequency = 0;
};

}  // namespace

struct SoundData {
  double length = 0;  // seconds of one pass
  bool loop = false;
  ALuint buffer = 0;  // 0: this sound plays silently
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

struct Voice {
  ALuint source = 0;
  bool busy = false;
  bool audible = false;      // on an OpenAL source; otherwise timed on the clock
  std::uint64_t serial = 0;  // new for every play, so a stale channel never steers a reused voice
  std::uint64_t order = 0;   // start order, for stealing the oldest
  Sound sound;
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
  if (v.audible) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING && state != AL_PAUSED;
  }
  if (v.sound->loop) return false;
  return v.played + (e.now() - v.start) * v.rate >= v.sound->length;
}

void release(Voice& v) {
  if (v.audible) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
  }
  v.busy = v.audible = false;
  v.sound.reset();
}

void sweep(Engine& e) {
  for (Voice& v : e.voices)
    if (v.busy && voiceDone(e, v)) release(v);
}

void resetPool(Engine& e) {
  for (Voice& v : e.voices) {
    release(v);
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
      e.voices.push_back(v);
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
  release(e.voices[victim]);
  return victim;
}

Voice* voiceOf(Engine& e, const Channel& ch) {
  if (!ch || ch->voice < 0 || ch->voice >= static_cast<int>(e.voices.size())) return nullptr;
  Voice& v = e.voices[ch->voice];
  if (!v.busy || v.serial != ch->serial) return nullptr;
  return &v;
}

void closeDevice(Engine& e) {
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

bool decodeWav(const std::vector<unsigned char>& bytes, Pcm& out) {
  // A file cut short is refused rather than played up to the cut.
  static const bool strict = SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  (void)strict;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) return false;
  int channels = format.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  bool ok =
      format.freq > 0 && SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                                           static_cast<Uint8>(channels), format.freq) >= 0;
  if (ok && static_cast<std::size_t>(len) * static_cast<std::size_t>(cvt.len_mult) > kMaxPcmBytes) ok = false;
  if (ok) {
    std::vector<Uint8> work(static_cast<std::size_t>(len) * cvt.len_mult);
    std::memcpy(work.data(), buf, len);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    ok = cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0;
    std::size_t outBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : len;
    if (ok) {
      std::size_t frameBytes = sizeof(std::int16_t) * channels;
      out.samples.resize(outBytes / frameBytes * channels);
      std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(std::int16_t));
      out.channels = channels;
      out.frequency = format.freq;
    }
  }
  SDL_FreeWAV(buf);
  return ok;
}

struct MemoryFile {
  const std::vector<unsigned char>* bytes;
  std::size_t pos = 0;
};

size_t memRead(void* ptr, size_t size, size_t nmemb, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  std::size_t want = size * nmemb;
  std::size_t n = std::min(want, f->bytes->size() - f->pos);
  std::memcpy(ptr, f->bytes->data() + f->pos, n);
  f->pos += n;
  return size ? n / size : 0;
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos)
                                          : static_cast<ogg_int64_t>(f->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f->bytes->size())) return -1;
  f->pos = static_cast<std::size_t>(to);
  return 0;
}

long memTell(void* source) {
  return static_cast<long>(static_cast<MemoryFile*>(source)->pos);
}

bool decodeOgg(const std::vector<unsigned char>& bytes, Pcm& out) {
  MemoryFile file{&bytes};
  ov_callbacks callbacks{memRead, memSeek, nullptr, memTell};
  OggVorbis_File vf;
  if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
  vorbis_info* info = ov_info(&vf, -1);
  bool ok = info && (info->channels == 1 || info->channels == 2) && info->rate > 0;
  if (ok) {
    out.channels = info->channels;
    out.frequency = static_cast<int>(info->rate);
    char buf[16384];
    int section = 0;
    while (true) {
      long n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: play on after it
      if (n <= 0) break;
      vorbis_info* now = ov_info(&vf, section);
      if (!now || now->channels != out.channels || now->rate != info->rate) break;
      std::size_t have = out.samples.size();
      if (pcmTooBig(have + n / 2)) {
        ok = false;
        break;
      }
      out.samples.resize(have + n / 2);
      std::memcpy(out.samples.data() + have, buf, static_cast<std::size_t>(n / 2) * 2);
    }
    out.samples.resize(out.samples.size() / out.channels * out.channels);
  }
  ov_clear(&vf);
  return ok;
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

Sound loadSound(const std::string& path, int flags) {
  auto bytes = readAllBytes(path);
  if (!bytes || bytes->size() < 12) return nullptr;
  Pcm pcm;
  bool ok = false;
  if (std::memcmp(bytes->data(), "RIFF", 4) == 0 && std::memcmp(bytes->data() + 8, "WAVE", 4) == 0)
    ok = decodeWav(*bytes, pcm);
  else if (std::memcmp(bytes->data(), "OggS", 4) == 0)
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
  if (Voice* v = voiceOf(e, channel)) release(*v);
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
  if (v.source && sound->buffer && sound->epoch == e.epoch) {
    alGetError();
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(sound->buffer));
    alSourcei(v.source, AL_LOOPING, sound->loop ? AL_TRUE : AL_FALSE);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v.source, AL_POSITION, 0, 0, 0);
    alSourcef(v.source, AL_GAIN, channel->volume);
    alSourcef(v.source, AL_PITCH, channel->rate);
    alSourcePlay(v.source);
    v.audible = alGetError() == AL_NO_ERROR;
    if (!v.audible) alSourcei(v.source, AL_BUFFER, 0);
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
  release(*v);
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
