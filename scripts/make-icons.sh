#!/usr/bin/env bash
# Draws the desktop program's icon, a page of text under a magnifying
# glass, at each size the desktop asks for, into desktop/icons/SIZE/ztw.png.
# The shapes are laid out on a 64-unit square and drawn four times larger,
# then scaled down, so their edges are smooth.  Needs ImageMagick.
# Usage: scripts/make-icons.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
big=256
scale=$((big / 64))

# Units of the 64 grid to pixels of the drawing.
u() { echo $(($1 * scale)); }

draw=(
  # the tile
  -fill '#1d4f91' -stroke none -draw "roundrectangle $(u 2),$(u 2) $(u 61),$(u 61) $(u 10),$(u 10)"
  # the page
  -fill '#ffffff' -draw "rectangle $(u 12),$(u 8) $(u 44),$(u 54)"
  # its lines of text
  -fill '#4a4a4a'
  -draw "rectangle $(u 16),$(u 14) $(u 40),$(u 16)"
  -draw "rectangle $(u 16),$(u 20) $(u 34),$(u 22)"
  -draw "rectangle $(u 16),$(u 26) $(u 38),$(u 28)"
  -draw "rectangle $(u 16),$(u 32) $(u 30),$(u 34)"
  -draw "rectangle $(u 16),$(u 38) $(u 36),$(u 40)"
  -draw "rectangle $(u 16),$(u 44) $(u 26),$(u 46)"
  # the glass: a handle, then a ring around a tinted lens
  -stroke '#f2b632' -strokewidth $(u 6) -draw "line $(u 47),$(u 47) $(u 57),$(u 57)"
  -fill '#fff4c070' -strokewidth $(u 5) -draw "circle $(u 40),$(u 40) $(u 40),$(u 29)"
)

for size in 16 32 48 64; do
  folder="$root/desktop/icons/${size}x${size}"
  mkdir -p "$folder"
  convert -size ${big}x${big} xc:none "${draw[@]}" -resize ${size}x${size} \
    -strip -define png:exclude-chunks=date,time "$folder/ztw.png"
done
