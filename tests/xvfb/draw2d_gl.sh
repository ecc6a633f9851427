# 2D line lists on a real GL context: drawn whole, they show what their segments drawn one by one
# show, also after a change and on a new context.
set -euo pipefail
: "${PB_BIN_DIR:?}"
PB_GL_TESTS=1 "$PB_BIN_DIR/../tests/test_platform" --gtest_filter='Draw2dGL.*'
