# The shell's OpenGL texture upload, on a real context.
set -euo pipefail
: "${PB_BIN_DIR:?}"
PB_GL_TESTS=1 "$PB_BIN_DIR/../tests/test_shell" --gtest_filter='ShellGL.*'
