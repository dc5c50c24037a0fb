#!/usr/bin/env bash
# Draws the six pictures of the issue chooser's tree at 64x96 and scales them
# to 16x24 PNG images that the build compiles in. The picture sits in the
# middle 64x64 square; the rows above and below stay transparent so that the
# tree's rows keep some air. Run by hand after changing a picture; the PNG
# files are kept in the source tree.
set -euo pipefail
cd "$(dirname "$0")"

make() {  # name, then ImageMagick drawing arguments on a 64x96 canvas
  local name=$1; shift
  convert -size 64x96 xc:none "$@" -resize 16x24 -channel A -threshold 40% +channel \
          -colors 24 -depth 8 PNG32:"$name.png"
}

# 0: a closed yellow folder.
make tree_folder \
  -fill '#e8b630' -stroke '#9a7010' -strokewidth 4 -draw "polygon 4,26 26,26 32,32 60,32 60,74 4,74" \
  -fill '#f7d360' -draw "polygon 4,40 60,40 60,74 4,74"

# 1: a globe.
make tree_globe \
  -fill '#4a8ad8' -stroke '#1d4f8f' -strokewidth 4 -draw "circle 32,48 32,20" \
  -fill none -stroke '#d8ecff' -strokewidth 3 -draw "ellipse 32,48 12,27 0,360" \
  -draw "line 6,48 58,48" -draw "line 10,34 54,34" -draw "line 10,62 54,62" \
  -fill '#5cb85c' -stroke none -draw "polygon 16,30 28,26 30,38 22,46 14,40" -draw "polygon 36,50 48,46 50,60 40,66"

# 2: a pair of pictures (the issue is on the computer).
make tree_pictures \
  -fill white -stroke '#506070' -strokewidth 3 -draw "rectangle 4,20 40,58" \
  -fill '#9cc8f0' -stroke none -draw "rectangle 8,24 36,46" -fill '#5cb85c' -draw "polygon 8,46 18,34 26,42 36,32 36,46" \
  -fill white -stroke '#506070' -strokewidth 3 -draw "rectangle 22,38 60,76" \
  -fill '#9cc8f0' -stroke none -draw "rectangle 26,42 56,64" -fill '#e8b630' -draw "circle 48,49 48,44" \
  -fill '#5cb85c' -draw "polygon 26,64 36,52 44,60 56,50 56,64"

# 3: a padlock.
make tree_padlock \
  -fill none -stroke '#707880' -strokewidth 7 -draw "arc 18,18 46,50 180,360" -draw "line 18,34 18,44" -draw "line 46,34 46,44" \
  -fill '#e8b630' -stroke '#9a7010' -strokewidth 4 -draw "roundrectangle 10,42 54,76 5,5" \
  -fill '#5a4000' -stroke none -draw "circle 32,55 32,50" -draw "rectangle 30,55 34,68"

# 4: a yellow flag (the account held this issue before).
make tree_flag \
  -stroke '#505860' -strokewidth 5 -draw "line 12,18 12,78" \
  -fill '#f2d020' -stroke '#a08800' -strokewidth 3 -draw "polygon 14,20 58,28 44,38 58,50 14,50"

# 5: an open green folder (a folder with a new issue).
make tree_folder_new \
  -fill '#3f9a40' -stroke '#1f6a20' -strokewidth 4 -draw "polygon 4,26 26,26 32,32 56,32 56,74 4,74" \
  -fill '#7fd070' -stroke '#1f6a20' -draw "polygon 14,44 62,44 54,74 4,74"
