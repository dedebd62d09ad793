#!/bin/bash
# Renders the application icon into PNGs tarnok-<size>.png for the sizes the
# desktop and the window use. tarnok.svg is the icon; tarnok-small.svg is the
# same picture simplified for 16 and 32 pixels, where the grid, the portholes
# and the bomb's path would only blur. The PNGs are committed, so a build needs
# no renderer; run this again after changing an SVG.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
if ! command -v rsvg-convert >/dev/null; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y librsvg2-bin; else sudo apt-get install -y librsvg2-bin; fi
fi

for size in 16 32 48 64 128 256; do
    src=$here/tarnok.svg
    [ "$size" -le 32 ] && src=$here/tarnok-small.svg
    rsvg-convert --width "$size" --height "$size" "$src" --output "$here/tarnok-$size.png"
    echo "tarnok-$size.png"
done
