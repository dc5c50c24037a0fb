#!/usr/bin/env bash
# Draws the tool-bar and window icons at 128x128 and scales them to 32x32 PNG
# images that the build compiles in. Run by hand after changing a picture;
# the PNG files are kept in the source tree.
set -euo pipefail
cd "$(dirname "$0")"
FONT=DejaVu-Sans-Bold

make() {  # name, then ImageMagick drawing arguments on a 128x128 canvas
  local name=$1; shift
  convert -size 128x128 xc:none "$@" -resize 32x32 -channel A -threshold 40% +channel \
          -colors 48 -depth 8 PNG32:"$name.png"
}

GRID="stroke #506070 stroke-width 3 fill none"

# Open issue: a yellow folder with a newspaper page sticking out.
make open_issue \
  -fill '#f5f5f0' -stroke '#607080' -strokewidth 4 -draw "rectangle 34,10 100,78" \
  -stroke '#90a0b0' -strokewidth 4 -draw "line 44,26 90,26" -draw "line 44,40 90,40" -draw "line 44,54 80,54" \
  -fill '#e8b630' -stroke '#9a7010' -strokewidth 4 -draw "polygon 8,40 48,40 56,50 120,50 120,118 8,118" \
  -fill '#f7d360' -draw "polygon 8,62 120,62 120,118 8,118"

# Page: a sheet with a small crossword grid.
make page \
  -fill white -stroke '#506070' -strokewidth 5 -draw "polygon 22,6 88,6 108,26 108,122 22,122" \
  -fill '#d0d8e0' -draw "polygon 88,6 88,26 108,26" \
  -fill none -stroke '#3060a0' -strokewidth 4 \
  -draw "rectangle 36,40 94,106" -draw "line 55,40 55,106" -draw "line 75,40 75,106" \
  -draw "line 36,62 94,62" -draw "line 36,84 94,84" \
  -fill '#3060a0' -draw "rectangle 56,63 74,83" -draw "rectangle 36,85 54,106"

# Undo: a blue arrow turning back to the left.
make undo \
  -fill none -stroke '#2a66c8' -strokewidth 16 -draw "arc 24,24 112,112 180,360" \
  -draw "line 112,68 112,104" \
  -fill '#2a66c8' -stroke '#1a4690' -strokewidth 3 -draw "polygon 2,62 46,62 24,100"

# Redo: the mirror picture, turning forward to the right.
make redo \
  -fill none -stroke '#2a66c8' -strokewidth 16 -draw "arc 16,24 104,112 180,360" \
  -draw "line 16,68 16,104" \
  -fill '#2a66c8' -stroke '#1a4690' -strokewidth 3 -draw "polygon 126,62 82,62 104,100"

# Delete solution: a filled grid crossed out in red.
make delete_solution \
  -fill white -stroke '#506070' -strokewidth 5 -draw "rectangle 14,14 114,114" \
  -strokewidth 4 -draw "line 47,14 47,114" -draw "line 81,14 81,114" -draw "line 14,47 114,47" -draw "line 14,81 114,81" \
  -fill '#506070' -stroke none -font $FONT -pointsize 26 -draw "text 22,41 'А'" -draw "text 56,75 'Б'" -draw "text 89,108 'В'" \
  -stroke '#d02020' -strokewidth 14 -draw "line 20,20 108,108" -draw "line 108,20 20,108"

# Print: a printer with a sheet coming out.
make print \
  -fill white -stroke '#506070' -strokewidth 4 -draw "rectangle 34,8 94,50" \
  -fill '#8090a0' -stroke '#404c58' -strokewidth 4 -draw "roundrectangle 8,44 120,100 10,10" \
  -fill '#50d050' -stroke none -draw "circle 104,60 108,60" \
  -fill white -stroke '#506070' -strokewidth 4 -draw "rectangle 30,80 98,122" \
  -stroke '#90a0b0' -draw "line 42,94 86,94" -draw "line 42,108 76,108"

# Fonts: a large and a small letter.
make fonts \
  -fill '#303840' -stroke none -font DejaVu-Serif-Bold -pointsize 104 -draw "text 2,104 'А'" \
  -fill '#c03030' -font DejaVu-Serif -pointsize 70 -draw "text 70,118 'а'"

# Help: a blue circle with a question mark.
make help \
  -fill '#2a66c8' -stroke '#1a4690' -strokewidth 4 -draw "circle 64,64 64,6" \
  -fill white -stroke none -font $FONT -pointsize 90 -draw "text 36,96 '?'"

# Rules: an open book with the puzzle's rules.
make rules \
  -fill '#fbfbf5' -stroke '#7a5020' -strokewidth 5 \
  -draw "polygon 64,30 14,18 14,104 64,116" -draw "polygon 64,30 114,18 114,104 64,116" \
  -stroke '#a08060' -strokewidth 4 -draw "line 24,40 54,46" -draw "line 24,58 54,64" -draw "line 24,76 54,82" \
  -draw "line 74,46 104,40" -draw "line 74,64 104,58" -draw "line 74,82 104,76" \
  -fill '#2a9a40' -stroke '#1a6a20' -strokewidth 3 -draw "circle 100,104 100,82" \
  -fill white -stroke none -font $FONT -pointsize 34 -draw "text 93,117 '!'"

# Check word: a row of three cells, the middle one marked wrong in the
# check's red, and a green tick over them.
make check_word \
  -fill white -stroke '#506070' -strokewidth 4 \
  -draw "rectangle 6,58 44,96" -draw "rectangle 44,58 82,96" -draw "rectangle 82,58 120,96" \
  -fill '#ffd6d6' -draw "rectangle 44,58 82,96" \
  -fill '#a00000' -stroke none -draw "polygon 62,60 81,60 81,79" \
  -fill none -stroke '#1f9a3a' -strokewidth 14 -draw "polyline 20,30 44,52 108,6"

# Check page: a grid of three by three cells, one marked wrong, and the tick.
make check_page \
  -fill white -stroke '#506070' -strokewidth 4 -draw "rectangle 8,20 116,124" \
  -draw "line 44,20 44,124" -draw "line 80,20 80,124" -draw "line 8,54 116,54" -draw "line 8,90 116,90" \
  -fill '#ffd6d6' -draw "rectangle 80,90 116,124" \
  -fill '#a00000' -stroke none -draw "polygon 98,92 114,92 114,108" \
  -fill none -stroke '#1f9a3a' -strokewidth 14 -draw "polyline 18,56 48,86 120,8"

# Reveal letter: one cell with its letter shown, lit in yellow.
make reveal_letter \
  -fill '#fff2a0' -stroke '#506070' -strokewidth 5 -draw "rectangle 14,14 114,114" \
  -fill '#304050' -stroke none -font $FONT -pointsize 92 -gravity center -annotate +0+4 "А"

# Reveal word: a row of three cells, all lit, their letters shown.
make reveal_word \
  -fill '#fff2a0' -stroke '#506070' -strokewidth 4 \
  -draw "rectangle 4,34 44,94" -draw "rectangle 44,34 84,94" -draw "rectangle 84,34 124,94" \
  -fill '#304050' -stroke none -font $FONT -pointsize 44 -gravity center \
  -annotate -40+2 "Д" -annotate +0+2 "О" -annotate +40+2 "М"

# Window icon: a crossword grid with the letter Т.
TUMAR_ICON=(
  -fill white -stroke '#203040' -strokewidth 6 -draw "roundrectangle 6,6 122,122 12,12"
  -strokewidth 4 -draw "line 45,6 45,122" -draw "line 84,6 84,122" -draw "line 6,45 122,45" -draw "line 6,84 122,84"
  -fill '#203040' -draw "rectangle 84,45 122,84" -draw "rectangle 6,84 45,122"
  -fill '#c03030' -stroke none -font $FONT -pointsize 40 -draw "text 11,39 'Т'" -draw "text 50,78 'У'" -draw "text 89,117 'М'"
)
make tumar "${TUMAR_ICON[@]}"

# The same picture as PNG icons for the desktop menu.
for size in 16 32 48 64 128 256; do
  dir=../../packaging/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  convert -size 128x128 xc:none "${TUMAR_ICON[@]}" -resize ${size}x${size} "$dir/tumar.png"
done
