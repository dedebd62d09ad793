#!/bin/bash
# Makes the nine sound cues 1.wav ... 9.wav of the game with sox.
# The WAVs are committed beside this script, so a build needs no sox; run it
# again only after changing a cue. Output: mono, 22050 Hz, 16-bit PCM.
#
#   1  "Готово": the battle begins - a short bugle call
#   2  a ship dropped where it may stand - a wooden knock
#   3  a ship turned - a quick rising swish with a click
#   4  the adversary's bomb reaches my sea - an incoming whistle and a close blast
#   5  a win - a fanfare
#   6  "Авто": the fleet is placed for me - a run of quick clicks
#   7  a refused turn or a cancelled drop - a short low double buzz
#   8  my bomb reaches the adversary sea - a distant boom with a splash
#   9  a defeat - a falling "wah-wah" horn
#
# Usage: make-cues.sh [output folder]   (default: the folder of this script)
set -euo pipefail

out=${1:-$(cd "$(dirname "$0")" && pwd)}
if ! command -v sox >/dev/null; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y sox; else sudo apt-get install -y sox; fi
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# -R: fixed seeds for noise and dither, so the same script gives the same bytes.
fmt=(-R -r 22050 -c 1 -b 16)
gen() { sox "${fmt[@]}" -n "$@"; }                 # gen FILE synth ...
cat_() { local o=$1; shift; sox -R -G "$@" "${fmt[@]}" "$o"; }  # concatenate
mix() { local o=$1; shift; sox -R -G -m "$@" "${fmt[@]}" "$o"; }  # mix
finish() { sox -R "$1" "${fmt[@]}" "$out/$2" gain -n "${3:--3}"; }  # normalise

# A brass-like note: a sawtooth with a little vibrato, softened by a low-pass.
note() { # file seconds frequency
    gen "$1" synth "$2" sawtooth "$3" synth "$2" sine amod 6 0.15 \
        gain -3 lowpass 2400 fade t 0.015 "$2" 0.06
}
silence() { gen "$1" trim 0 "$2"; }
# sox plucks only at 44.1 kHz and up: pluck there, then resample.
pluck() { # file seconds frequency [effects...]
    local f=$1 d=$2 hz=$3; shift 3
    sox -R -G -r 44100 -c 1 -b 16 -n "$f.44k.wav" synth "$d" pluck "$hz" gain -3 "$@"
    sox -R -G "$f.44k.wav" "${fmt[@]}" "$f"
}

# 1: bugle call G4 C5 E5 G5 (short, short, short, long).
note "$tmp/1a.wav" 0.09 392; note "$tmp/1b.wav" 0.09 523.3
note "$tmp/1c.wav" 0.09 659.3; note "$tmp/1d.wav" 0.28 784
silence "$tmp/gap.wav" 0.025
cat_ "$tmp/1.wav" "$tmp/1a.wav" "$tmp/gap.wav" "$tmp/1b.wav" "$tmp/gap.wav" \
    "$tmp/1c.wav" "$tmp/gap.wav" "$tmp/1d.wav"
finish "$tmp/1.wav" 1.wav

# 2: a wooden knock: a plucked low tone and a click of filtered noise.
pluck "$tmp/2a.wav" 0.14 196 fade q 0.002 0.14 0.1
gen "$tmp/2b.wav" synth 0.03 whitenoise bandpass 1800 600h fade q 0.001 0.03 0.025
mix "$tmp/2.wav" "$tmp/2a.wav" "$tmp/2b.wav"
finish "$tmp/2.wav" 2.wav -4

# 3: a swish of noise rising in pitch, ending in a light click.
gen "$tmp/3a.wav" synth 0.16 pinknoise synth 0.16 sine amod 0 1 \
    bandpass 1200 800h fade q 0.04 0.16 0.06
gen "$tmp/3b.wav" synth 0.16 sine 500-1400 fade q 0.01 0.16 0.05 gain -9
mix "$tmp/3c.wav" "$tmp/3a.wav" "$tmp/3b.wav"
pluck "$tmp/3d.wav" 0.04 1046 fade q 0.001 0.04 0.03
cat_ "$tmp/3.wav" "$tmp/3c.wav" "$tmp/3d.wav"
finish "$tmp/3.wav" 3.wav -4

# Blast: brown noise, low-passed, with a sharp attack and a long fall.
blast() { # file seconds lowpass
    gen "$1" synth "$2" brownnoise lowpass "$3" fade p 0.004 "$2" "$(awk -v d="$2" 'BEGIN { print d - 0.02 }')" \
        overdrive 8 lowpass "$3"
}

# 4: incoming: a falling whistle, then a close and heavy blast with a rumble.
gen "$tmp/4a.wav" synth 0.28 sine 2200-700 fade q 0.03 0.28 0.02 gain -6
blast "$tmp/4b.wav" 0.55 900
gen "$tmp/4c.wav" synth 0.55 sine 55 fade p 0.004 0.55 0.5 gain -4.4
mix "$tmp/4d.wav" "$tmp/4b.wav" "$tmp/4c.wav"
cat_ "$tmp/4.wav" "$tmp/4a.wav" "$tmp/4d.wav"
finish "$tmp/4.wav" 4.wav -1

# 5: fanfare C5 C5 C5 G5, then C6 held.
note "$tmp/5a.wav" 0.12 523.3; note "$tmp/5b.wav" 0.36 784; note "$tmp/5c.wav" 0.6 1046.5
gen "$tmp/5h.wav" synth 0.6 sawtooth 659.3 gain -3 lowpass 2400 fade t 0.02 0.6 0.15 gain -6
mix "$tmp/5d.wav" "$tmp/5c.wav" "$tmp/5h.wav"
silence "$tmp/gap5.wav" 0.04
cat_ "$tmp/5.wav" "$tmp/5a.wav" "$tmp/gap5.wav" "$tmp/5a.wav" "$tmp/gap5.wav" \
    "$tmp/5a.wav" "$tmp/gap5.wav" "$tmp/5b.wav" "$tmp/gap5.wav" "$tmp/5d.wav"
finish "$tmp/5.wav" 5.wav -2

# 6: ten quick knocks of rising pitch, one per ship.
parts=()
for i in 0 1 2 3 4 5 6 7 8 9; do
    f=$((300 + 45 * i))
    pluck "$tmp/6_$i.wav" 0.035 "$f" fade q 0.001 0.035 0.025
    silence "$tmp/6g_$i.wav" 0.012
    parts+=("$tmp/6_$i.wav" "$tmp/6g_$i.wav")
done
cat_ "$tmp/6.wav" "${parts[@]}"
finish "$tmp/6.wav" 6.wav -4

# 7: two short low buzzes.
gen "$tmp/7a.wav" synth 0.1 square 147 gain -6 lowpass 1200 fade q 0.005 0.1 0.02
silence "$tmp/7g.wav" 0.05
cat_ "$tmp/7.wav" "$tmp/7a.wav" "$tmp/7g.wav" "$tmp/7a.wav"
finish "$tmp/7.wav" 7.wav -5

# 8: distant boom and a splash of water (high noise falling away).
blast "$tmp/8a.wav" 0.45 600
gen "$tmp/8b.wav" synth 0.5 whitenoise gain -9 highpass 1500 lowpass 6000 \
    fade q 0.03 0.5 0.42
silence "$tmp/8g.wav" 0.04
cat_ "$tmp/8c.wav" "$tmp/8g.wav" "$tmp/8b.wav"
mix "$tmp/8.wav" "$tmp/8a.wav" "$tmp/8c.wav"
finish "$tmp/8.wav" 8.wav -3

# 9: four falling horn notes, the last one long and sagging.
note "$tmp/9a.wav" 0.24 311.1; note "$tmp/9b.wav" 0.24 293.7; note "$tmp/9c.wav" 0.24 277.2
gen "$tmp/9d.wav" synth 0.7 sawtooth 261.6-233 synth 0.7 sine amod 5 0.35 \
    gain -3 lowpass 1800 fade t 0.02 0.7 0.3
silence "$tmp/gap9.wav" 0.05
cat_ "$tmp/9.wav" "$tmp/9a.wav" "$tmp/gap9.wav" "$tmp/9b.wav" "$tmp/gap9.wav" \
    "$tmp/9c.wav" "$tmp/gap9.wav" "$tmp/9d.wav"
finish "$tmp/9.wav" 9.wav -3

for n in 1 2 3 4 5 6 7 8 9; do
    printf '%s.wav  %s s\n' "$n" "$(soxi -D "$out/$n.wav")"
done
