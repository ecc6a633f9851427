# Sourced by scripts/play and scripts/test: installs whatever is missing of the Debian packages named.
pb_install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

PB_BUILD_PACKAGES=(build-essential cmake pkg-config libsdl2-dev libgl-dev libglew-dev libopenal-dev
  libopenal1 libvorbis-dev libogg-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core
  libsqlite3-dev libcurl4-openssl-dev)
PB_TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  libgl1-mesa-dri python3 sqlite3)

pb_jobs() { nproc 2>/dev/null || echo 4; }
# clang with its libFuzzer and sanitizer runtimes, for the fuzz harnesses.
PB_FUZZ_PACKAGES=(clang libclang-rt-14-dev)
