#!/bin/bash
# Screenshots of the keyboard's aim on every cell look of both seas, in each of
# the six ship colours, under the window manager openbox: one PNG per colour
# and look, and a sheet of the aimed cells enlarged. By hand, after a build:
#   tests/a11y/aim-screenshots.sh OUT_FOLDER [BUILD_DIR]   (default build)
# Uses scripts/screenshot and a11y_game's pose mode (TARNOK_POSE).
set -euo pipefail
out="$1"
build="${2:-build}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$out"
looks=(adver:sea adver:miss adver:wound adver:kill adver:empty
    me:sea me:ship me:miss me:wound me:kill me:empty place:free place:blocked)
for k in 0 1 2 3 4 5; do
    for pose in "${looks[@]}"; do
        f="$out/c$k-${pose/:/-}.png"
        "$root/scripts/screenshot" "$f" --wm --no-build --exe "$build/tests/a11y/a11y_game" \
            --delay 2.5 --env "TARNOK_POSE=$k:$pose" >/dev/null 2>&1 || echo "failed: $f"
        # The aim is the only pure yellow: crop around it and enlarge.
        read -r x y < <(convert "$f" -fill black +opaque "rgb(255,255,0)" -trim \
            -format "%X %Y" info: | tr -d +)
        convert "$f" -crop "64x64+$((x - 24))+$((y - 24))" +repage -scale 300% "$out/aim-c$k-${pose/:/-}.png"
    done
    montage -label '%t' "$out"/aim-c"$k"-*.png -tile 11x1 -geometry +4+4 -pointsize 10 "$out/sheet-$k.png"
done
montage "$out"/sheet-*.png -tile 1x6 -geometry +0+2 "$out/all.png"
echo "$out/all.png"
