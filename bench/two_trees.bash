# Shared by the scripts that compare two trees (sourced): a private X server, and a bench program
# compiled against one tree's headers and libraries.

# start_xvfb DIR: an X server whose display number is written to DIR/display; exports DISPLAY and
# leaves its process id in xpid for the caller's EXIT trap.
start_xvfb() {
  exec 5> "$1/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 +extension GLX +render -noreset > "$1/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$1/display")" LIBGL_ALWAYS_SOFTWARE=1
}

# compile_against PROGRAM SOURCE BUILD EXE: bench/PROGRAM.cpp built against SOURCE's headers and
# BUILD's libraries (the bench headers it includes come from the tree that has them), so an older
# tree needs no copy of it.
compile_against() {
  local here src build
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  src=$(realpath "$2")
  build=$(realpath "$3")
  local libs=("$build"/lib*.a)
  # shellcheck disable=SC2046
  c++ -std=c++20 -O2 -I"$src" -I"$here/.." $(pkg-config --cflags sdl2 glew openal libpng freetype2) \
    "$here/$1.cpp" -o "$4" -Wl,--start-group "${libs[@]}" -Wl,--end-group \
    $(pkg-config --libs sdl2 glew openal vorbisfile vorbisenc vorbis ogg libpng zlib freetype2 sqlite3 libcurl) \
    -lGL -lbenchmark -lpthread
}
