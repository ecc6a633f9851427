#!/usr/bin/env bash
# The asset generator writes the same bytes on every run: a second run into a fresh folder must
# match what the build put beside the game.
set -euo pipefail
gen="$PB_BIN_DIR/../tools/assetgen/assetgen"
out="$PB_TEST_OUT/assets_same_output"
rm -rf "$out"
mkdir -p "$out"
"$gen" "$out"
for part in models images ach sfx blob.bmp; do
  diff -r "$PB_BIN_DIR/$part" "$out/$part"
done
echo "second run matches the build's assets"
