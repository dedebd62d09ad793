# Shared helpers for the scripts in this folder. Source it, don't run it.
# shellcheck shell=bash

# The repository root, whatever the caller's working directory.
TARNOK_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Build tools and libraries every build needs. make is listed because cmake
# only recommends it, and an image installed without recommends lacks it.
# shellcheck disable=SC2034 # used by the scripts that source this file
TARNOK_BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-multimedia-dev qt6-translations-l10n qt6-tools-dev qt6-l10n-tools libxcb1-dev libbenchmark-dev libminiupnpc-dev libnatpmp-dev)

say() { printf '%s: %s\n' "${0##*/}" "$*" >&2; }
die() {
    say "$*"
    exit 1
}

package_installed() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

# Installs those of the given Debian packages that are missing. apt-get
# update runs only when something has to be installed, so a machine that
# already has everything neither needs the network nor root.
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        package_installed "$p" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0

    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null ||
            die "missing packages: ${missing[*]}; run as root or install sudo"
        sudo=(sudo)
    fi
    say "installing missing packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
        die "apt-get update failed"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" ||
        die "apt-get install failed"
}

# A build directory given relative to the repository root stays relative to it.
resolve_build_dir() {
    case "$1" in
    /*) printf '%s\n' "$1" ;;
    *) printf '%s\n' "$TARNOK_ROOT/$1" ;;
    esac
}

# configure_build DIR TYPE [EXTRA CMAKE ARGS...]: TYPE empty keeps the type a
# configured tree already has (and means Debug for a fresh one).
configure_build() {
    local dir="$1" type="$2"
    shift 2
    local args=(-S "$TARNOK_ROOT" -B "$dir")
    if [[ -n "$type" ]]; then
        args+=("-DCMAKE_BUILD_TYPE=$type")
    elif [[ ! -f "$dir/CMakeCache.txt" ]]; then
        args+=(-DCMAKE_BUILD_TYPE=Debug)
    fi
    cmake "${args[@]}" "$@"
}
