# Sourced by the Orca speech tests: a private X server with its own session
# and accessibility buses, PulseAudio with a null sink, speech-dispatcher with
# espeak-ng into it, and Orca with its own preferences and debug file; the
# game's copy in a folder of the run, and the checks of what Orca spoke.
# The caller sets `app` (the build's app folder) first.
# KEEP_OUT=1 keeps the logs (the folder is printed at the end).

skip() {
    echo "skipped: $* (packages xvfb openbox xdotool at-spi2-core orca speech-dispatcher speech-dispatcher-espeak-ng pulseaudio)"
    exit 77
}
for tool in Xvfb xdotool dbus-daemon orca speech-dispatcher pulseaudio; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[[ -x /usr/libexec/at-spi-bus-launcher ]] || skip "at-spi2-core is not installed"
[[ -e /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] ||
    skip "speech-dispatcher-espeak-ng is not installed"

out="$(mktemp -d "${TMPDIR:-/tmp}/tarnok-orca-speech.XXXXXX")"
mkdir -p "$out/home" "$out/xdg" "$out/app" "$out/pulse" "$out/sd"
chmod 700 "$out/xdg" "$out/pulse"
export HOME="$out/home" XDG_RUNTIME_DIR="$out/xdg" XDG_CONFIG_HOME="$out/home/.config" \
    XDG_DATA_HOME="$out/home/.local/share"
cp -r "$app/Tarnok" "$app"/*.so "$app/Sound" "$app/Tarnok.html" "$out/app/" 2>/dev/null
[[ -d "$app/translations" ]] && cp -r "$app/translations" "$out/app/"

# The settings file: quick shots (no sound, no animation, no pauses, the
# computer a beginner), the TCP port $1, ten Admirals of 100 shots.
write_settings() {
    printf '%s\r\n' '[General]' 'Application=Tarnok v1.4' 'AppHelpFile=Tarnok.html' 'CurName=Вы' \
        '[Options]' 'GameSound=0' 'FlagAnimateBomb=0' 'StepAnimateBomb=500' 'FlagAnimateExplode=0' \
        'NMove=30' 'NPeriod=5000' 'NExplode=20' 'FlagShowEmptyCell=-1' 'FlagLevel=2' 'ValColorMe=2' \
        'ValColorAdver=1' 'FlagMeColorRnd=-1' 'FlagAdverColorRnd=-1' 'ShipBlinkInterval=500' \
        'PauseInterval=100' '[Network]' "LocalPortNum=$1" 'TextIPAdver=' 'OptionServer=-1' \
        '[Liders]' $(for n in 1 2 3 4 5 6 7 8 9 10; do echo "LiderName($n)=Адмирал LiderRat($n)=100"; done) |
        iconv -f utf-8 -t cp1251 >"$out/app/Tarnok.ini"
}

pids=()
cleanup() {
    local p
    for ((p = ${#pids[@]} - 1; p >= 0; p--)); do kill "${pids[p]}" 2>/dev/null; done
    wait 2>/dev/null
    if [[ -n "${KEEP_OUT:-}" ]]; then echo "logs kept in $out"; else rm -rf "$out"; fi
}
trap cleanup EXIT
wait_for() { # seconds, then a command that succeeds when ready
    local tries=$(($1 * 20)) i
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}
fail() {
    echo "FAULT: $*"
    # What Orca spoke up to here (its debug file is whole once it has quit).
    if [[ -n "${orca_pid:-}" ]] && kill "$orca_pid" 2>/dev/null; then
        sleep 2
        grep -o "SPEECH OUTPUT: '[^']*'" "$log" | tail -n 25
    fi
    for f in orca.log sd.log game.log peer.log; do [[ -s "$out/$f" ]] && tail -n 20 "$out/$f"; done
    exit 1
}

# Starts the sound server, the speech server, the X server, the buses and Orca.
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }

start_orca() {
    # Sound: a PulseAudio of our own with a null sink.
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --system=false --disallow-exit \
        --use-pid-file=false -L "module-native-protocol-unix auth-anonymous=1 socket=$out/pulse/native" \
        -L "module-null-sink sink_name=speech" >"$out/pulse.log" 2>&1 &
    pids+=($!)
    export PULSE_SERVER="unix:$out/pulse/native"
    wait_for 10 test -S "$out/pulse/native" || fail "PulseAudio did not start"

    # speech-dispatcher with espeak-ng, its own configuration, socket and log.
    cp -r /etc/speech-dispatcher "$out/sd/conf"
    printf '%s\n' 'AudioOutputMethod "pulse"' 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"' \
        'DefaultModule espeak-ng' 'DefaultLanguage "ru"' 'LogLevel 5' >>"$out/sd/conf/speechd.conf"
    export SPEECHD_ADDRESS="unix_socket:$out/sd/sock"
    speech-dispatcher -s -t 0 -l 5 -L "$out/sd" -C "$out/sd/conf" -c unix_socket -S "$out/sd/sock" \
        -P "$out/sd/pid" >"$out/sd.log" 2>&1 &
    pids+=($!)
    wait_for 10 test -S "$out/sd/sock" || fail "speech-dispatcher did not start"

    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for 30 test -s "$out/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$out/display")"
    if command -v openbox >/dev/null; then
        openbox --sm-disable >"$out/wm.log" 2>&1 </dev/null &
        pids+=($!)
    fi
    dbus-daemon --session --nofork --print-address=1 >"$out/bus" 2>/dev/null &
    pids+=($!)
    wait_for 5 test -s "$out/bus" || fail "the session bus did not start"
    DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$out/bus")"
    export DBUS_SESSION_BUS_ADDRESS
    /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$out/launcher.log" 2>&1 &
    pids+=($!)
    wait_for 10 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress || fail "the accessibility bus did not start"
    # Both find the accessibility bus through the session bus (a Qt 6.4 given
    # AT_SPI_BUS_ADDRESS directly stays off the bus).

    # Orca runs once per user on the whole machine (it looks with pgrep): an
    # Orca test started beside another one waits for it to end.
    wait_for 170 no_other_orca || fail "another Orca kept running for 170 s"
    log="$out/orca-debug.txt"
    # Its preferences where a person's Orca keeps them ($XDG_DATA_HOME/orca, a
    # folder of the run): the game looks for them there.
    orca_prefs="$XDG_DATA_HOME/orca"
    GTK_A11Y=none orca -u "$orca_prefs" --debug-file="$log" >"$out/orca.log" 2>&1 &
    orca_pid=$!
    pids+=("$orca_pid")
    # Its first words reach speech-dispatcher once it is up.
    wait_for 20 grep -q "Screen" "$out/sd/speech-dispatcher.log"
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not stay up"
}

# Starts the game window (on the X server, the accessibility bus on) and waits
# for its window: game_pid and win.
start_game() {
    (cd "$out/app" && exec env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        ./Tarnok --language ru) >"$out/game.log" 2>&1 &
    game_pid=$!
    pids+=("$game_pid")
    win=""
    local i
    for ((i = 0; i < 100; i++)); do
        win="$(xdotool search --onlyvisible --name "Тарнок" 2>/dev/null | head -n 1)"
        [[ -n "$win" ]] && break
        sleep 0.2
    done
    [[ -n "$win" ]] || fail "no window named Тарнок"
    sleep 2
}

# The game's windows shown: more than one while a message box is open.
windows_shown() {
    xdotool search --onlyvisible --name "Тарнок" 2>/dev/null | wc -l
}

# Orca writes its debug file through a buffer: it is whole once Orca has quit.
# Then spoken.txt holds what it spoke, a line each, and told.txt the
# notifications it took up and what it spoke, in order.
stop_orca() {
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca is gone"
    kill "$orca_pid"
    local i
    for ((i = 0; i < 100; i++)); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.1; done
    spoken="$out/spoken.txt"
    grep -o "SPEECH OUTPUT: '.*'" "$log" | sed "s/^SPEECH OUTPUT: '//; s/' *\[\?{.*$//; s/'$//; s/\.$//" >"$spoken"
    grep -aoE "OBJECT EVENT: object:state-changed:showing \(1, 0, \[notification \| [^]]*\]|SPEECH OUTPUT: '[^']*'" \
        "$log" >"$out/told.txt"
}

faults=0
C='[АБВГДЕЖЗИК]([1-9]|10)'
expect() { # what, then an extended regular expression a spoken line must match
    local n
    n=$(grep -cE "$2" "$spoken")
    printf '%-28s %4d  e.g. %s\n' "$1" "$n" "$(grep -m1 -E "$2" "$spoken")"
    ((n > 0)) || { echo "FAULT: Orca never said $1"; faults=$((faults + 1)); }
}
# Orca said what matches $3 right after (within $4 lines, default 3) a line
# matching $2: what a key or an event led to at its moment.
expect_after() {
    local found
    found=$(/usr/bin/python3 -c '
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
a, b, n = re.compile(sys.argv[2]), re.compile(sys.argv[3]), int(sys.argv[4])
for i, line in enumerate(lines):
    if a.search(line):
        for later in lines[i + 1:i + 1 + n]:
            if b.search(later):
                print(line[:70] + " → " + later)
                sys.exit(0)
' "$spoken" "$2" "$3" "${4:-3}")
    printf '%-28s %s\n' "$1" "${found:-(not said)}"
    [[ -n "$found" ]] || { echo "FAULT: Orca did not say $1"; faults=$((faults + 1)); }
}

# Up and Down on a sea read the one cell they lead to. Between the first line
# matching $2 and the next matching $3, the cells Orca read (lines "А1" or
# "А1, корабль") are read one at a time: never two of one row in a row; or,
# when more arguments are given, exactly those cells.
expect_cells_between() {
    local found
    found=$(/usr/bin/python3 -c '
import re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
a, b, want = re.compile(sys.argv[2]), re.compile(sys.argv[3]), sys.argv[4:]
cell = re.compile(r"^([АБВГДЕЖЗИК])(10|[1-9])(, .*)?$")
start = next((i for i, l in enumerate(lines) if a.search(l)), None)
if start is None:
    print("FAULT: no line matching %r" % sys.argv[2]); sys.exit(1)
cells = []
for l in lines[start + 1:]:
    if b.search(l):
        break
    m = cell.match(l.strip())
    if m:
        cells.append((m.group(1) + m.group(2), m.group(2)))
names = [c for c, _ in cells]
rows = [r for _, r in cells]
if want and names != want:
    print("FAULT: read %s, not %s" % (" ".join(names), " ".join(want))); sys.exit(1)
if not want and (len(cells) < 2 or any(x == y for x, y in zip(rows, rows[1:]))):
    print("FAULT: read %s" % " ".join(names)); sys.exit(1)
print(" → ".join(names))
' "$spoken" "$2" "$3" "${@:4}")
    printf '%-28s %s\n' "$1" "$found"
    [[ "$found" != FAULT* ]] || { echo "FAULT: $1"; faults=$((faults + 1)); }
}
# No row was read whole anywhere: five or more cells of one row, one after
# another from left to right (Orca's "Speak full row").
expect_no_full_row() {
    local found
    found=$(/usr/bin/python3 -c '
import re, sys
cols = "АБВГДЕЖЗИК"
cell = re.compile(r"^([АБВГДЕЖЗИК])(10|[1-9])(, .*)?$")
run, worst = [], []
for l in open(sys.argv[1], encoding="utf-8").read().splitlines():
    m = cell.match(l.strip())
    if m and run and m.group(2) == run[-1][1] and cols.index(m.group(1)) > cols.index(run[-1][0]):
        run.append((m.group(1), m.group(2)))
    else:
        run = [(m.group(1), m.group(2))] if m else []
    if len(run) > len(worst):
        worst = list(run)
print(len(worst), " ".join(c + r for c, r in worst))
' "$spoken")
    printf '%-28s %s\n' "longest row read" "$found"
    ((${found%% *} < 5)) || { echo "FAULT: Orca read a whole row"; faults=$((faults + 1)); }
}

# Each text the game told (a notification Orca took up) was spoken, once, at
# once, and the game never told the same thing twice in a row. (Keys faster
# than Orca can follow let it read a cell it moved to by the name it has
# after the shot: that is the focus, not a second telling.)
check_told() {
    # A flood of events (more than 50 waiting) makes Orca drop what it queued
    # from objects other than the focus: a text told then is lost.
    local queued processed
    queued=$(grep -ac "Queueing object:state-changed:showing \[notification .*(1,0," "$log")
    processed=$(grep -ac "OBJECT EVENT: object:state-changed:showing (1, 0, \[notification" "$log")
    echo "texts queued by Orca: $queued, taken up: $processed"
    ((queued == processed)) || { echo "FAULT: Orca dropped $((queued - processed)) texts"; faults=$((faults + 1)); }
    /usr/bin/python3 - "$out/told.txt" <<'CHECK' || faults=$((faults + 1))
import re, sys
told, pending, bad = [], None, 0
for line in open(sys.argv[1], encoding="utf-8"):
    m = re.match(r"OBJECT EVENT: .*\[notification \| (.*)\]$", line.rstrip("\n"))
    if m:
        if pending is not None:
            print("FAULT: told but not spoken: %r" % pending); bad += 1
        pending = m.group(1)
        if told and told[-1] == pending:
            print("FAULT: told twice: %r" % pending); bad += 1
        told.append(pending)
        continue
    said = line.rstrip("\n")[len("SPEECH OUTPUT: '"):-1]
    if pending is not None:
        if said.rstrip(".") != pending:
            print("FAULT: told %r, spoken %r" % (pending, said)); bad += 1
        pending = None
print("texts told by the game and spoken by Orca: %d" % len(told))
sys.exit(1 if bad or not told else 0)
CHECK
    # Orca really spoke: speech-dispatcher was given the texts.
    local sd_said
    sd_said=$(grep -ac "мимо" "$out/sd/speech-dispatcher.log")
    echo "lines with 'мимо' in speech-dispatcher's log: $sd_said"
    ((sd_said > 0)) || { echo "FAULT: speech-dispatcher heard nothing"; faults=$((faults + 1)); }
}
