#!/bin/bash
# What scripts/run-game builds is a game that runs as the README says: the
# target it builds brings the two modules and the translations along (read
# from CMake's file API of a fresh tree configured as the script configures
# it), and `Tarnok --language en` built so comes up in English, silently.
#   run-game-builds.sh SOURCE_DIR APP_DIR WORK_DIR
set -euo pipefail

src="$1"
app="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The target the script builds, as it names it.
target="$(sed -n 's/^cmake --build .* --target \([A-Za-z_]*\).*/\1/p' "$src/scripts/run-game")"
[[ -n "$target" ]] || fail "scripts/run-game names no target to build"

# A fresh tree, configured as scripts/run-game does (Release), asked for its
# targets and what each one depends on.
tree="$work/tree"
mkdir -p "$tree/.cmake/api/v1/query"
: >"$tree/.cmake/api/v1/query/codemodel-v2"
cmake -S "$src" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DTARNOK_TESTS=OFF -DTARNOK_BENCH=OFF \
    >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log" >&2
    fail "the fresh tree does not configure"
}
python3 - "$tree/.cmake/api/v1/reply" "$target" tarnok_translations tarnok_sound tarnok_network <<'EOF' ||
import glob, json, os, sys
reply, target, needed = sys.argv[1], sys.argv[2], sys.argv[3:]
index = json.load(open(sorted(glob.glob(os.path.join(reply, "index-*.json")))[-1]))
model = next(o for o in index["objects"] if o["kind"] == "codemodel")
model = json.load(open(os.path.join(reply, model["jsonFile"])))
targets = {}
for t in model["configurations"][0]["targets"]:
    targets[t["id"]] = json.load(open(os.path.join(reply, t["jsonFile"])))
by_name = {t["name"]: t for t in targets.values()}
seen, todo = set(), [by_name[target]["id"]]
while todo:
    tid = todo.pop()
    for d in targets[tid].get("dependencies", []):
        if d["id"] not in seen:
            seen.add(d["id"])
            todo.append(d["id"])
names = {targets[t]["name"] for t in seen}
missing = [n for n in needed if n not in names]
if missing:
    print("building %s leaves out %s" % (target, ", ".join(missing)), file=sys.stderr)
    sys.exit(1)
EOF
    fail "the target $target of scripts/run-game does not build everything the game needs"

# The game as that target leaves it beside the executable, started as the
# README says under a Russian locale: the settings file of its first start
# holds the names it makes up in English, and it says nothing on stderr.
game="$work/game"
mkdir -p "$game/translations" "$work/home/run"
chmod 700 "$work/home/run"
cp "$app/Tarnok" "$app/libtarnok_sound.so" "$app/libtarnok_network.so" "$game/"
cp "$app"/translations/tarnok_*.qm "$game/translations/"
env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/home/run" LANG=ru_RU.UTF-8 \
    QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    ${UBSAN_OPTIONS:+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
    "$game/Tarnok" --language en >"$work/stdout" 2>"$work/stderr" </dev/null &
pid=$!
ini="$game/Tarnok.ini"
for ((i = 0; i < 200; i++)); do
    [[ -s "$ini" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
said="$(grep -v '^QStandardPaths: ' "$work/stderr" || true)"
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
[[ -s "$ini" ]] || {
    cat "$work/stderr" >&2
    fail "the game wrote no $ini"
}
[[ -z "$said" ]] || fail "the game said on stderr: $said"
tr -d '\r' <"$ini" | grep -qx 'CurName=You' || fail "the player is not \"You\": not in English"
tr -d '\r' <"$ini" | grep -qx 'LiderName(1)=Admiral' || fail "the table's names are not in English"
echo "run-game ok: $target brings the modules and translations; --language en is English"
