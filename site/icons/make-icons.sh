#!/usr/bin/env bash
# Draws the two pictures of the profile dialog's buttons at 96x96 and scales
# them to 24x24 XPM images that the program compiles in. Run by hand after
# changing a picture; the XPM files are kept in the source tree.
set -euo pipefail
cd "$(dirname "$0")"

make() {  # name, then ImageMagick drawing arguments on a 96x96 canvas
  local name=$1; shift
  convert -size 96x96 xc:none "$@" -resize 24x24 -channel A -threshold 40% +channel \
          -colors 32 -depth 8 "$name.xpm"
  sed -i -e "s/^static const char \*[a-z_]*\[\] = {/static const char* const ${name}_xpm[] = {/" "$name.xpm"
}

# Save: a red check mark.
make check_mark \
  -fill none -stroke '#c81818' -strokewidth 16 -draw "stroke-linecap round stroke-linejoin round polyline 14,52 38,76 82,20"

# Cancel: an open door in its frame.
make open_door \
  -fill '#404040' -stroke '#202020' -strokewidth 3 -draw "rectangle 20,6 76,92" \
  -fill '#b07030' -stroke '#6a4010' -strokewidth 4 -draw "polygon 20,6 56,18 56,92 20,88" \
  -fill '#f0d050' -stroke none -draw "circle 48,54 52,54"
