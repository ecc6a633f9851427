#!/usr/bin/env bash
# The asset generator writes the same bytes on every run: a second run into a fresh folder must
# match what the build put beside the game.
source "$(dirname "$0")/game_common.bash"
"$PB_BIN_DIR/../tools/assetgen/assetgen" "$OUT"
for part in models images ach sfx blob.bmp; do
  diff -r "$PB_BIN_DIR/$part" "$OUT/$part"
done
echo "second run matches the build's assets"
