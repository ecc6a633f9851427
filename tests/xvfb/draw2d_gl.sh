# 2D line lists on a real GL context: drawn whole, they show what their segments drawn one by one
# show, under every blend and alpha, also after a change, on a new context, in a viewport away
# from the corner, in a framebuffer of the caller's and where their layer cannot be made. Then
# the same on a context that says version 2.1 and has no GL_ARB_framebuffer_object, though GLEW
# reports both (Mesa's overrides make one).
set -euo pipefail
: "${PB_BIN_DIR:?}"
tests="$PB_BIN_DIR/../tests/test_platform"
PB_GL_TESTS=1 "$tests" --gtest_filter='Draw2dGL.*'
PB_GL_TESTS=1 PB_GL_NO_FRAMEBUFFERS=1 MESA_GL_VERSION_OVERRIDE=2.1 MESA_EXTENSION_OVERRIDE=-GL_ARB_framebuffer_object \
  "$tests" --gtest_filter='Draw2dGL.*'
