#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the benchmarks need,
# and fetches the detector sources into the cache folder. Safe to run again.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5svg5-dev qttools5-dev qttools5-dev-tools
  libqt5x11extras5-dev libxcb1-dev libarchive-dev
  xvfb xauth x11-utils adwaita-icon-theme shared-mime-info
  p7zip-full libarchive-tools zip unzip cpio python3
  hyperfine time
  clang libclang-rt-14-dev clang-format
  ca-certificates xz-utils openssl
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The detector is built from Debian's uchardet source package; our changes are applied
# at configure time. Sources come through a private apt configuration that enables
# deb-src for the mirrors this machine already uses.
cache="${ARCPANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/arcpane}"
version=0.0.7
tarball="uchardet_${version}.orig.tar.xz"
sha256=3fc79408ae1d84b406922fa9319ce005631c95ca0f34b205fad867e8b30e45b1
srcdir="$cache/uchardet-$version"

if [ ! -f "$srcdir/.verified" ]; then
  apt_dir="$cache/apt"
  mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.list.d} "$cache/download"
  rm -f "$apt_dir"/sources.list.d/*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/sources.list.d/$(basename "$f").list"
  done
  cat > "$apt_dir/apt.conf" <<CONF
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
CONF
  export APT_CONFIG="$apt_dir/apt.conf"
  apt-get update -q -o APT::Sandbox::User=root >/dev/null || true
  (cd "$cache/download" && apt-get source --download-only -q -o APT::Sandbox::User=root "uchardet=${version}-1")
  echo "$sha256  $cache/download/$tarball" | sha256sum -c --quiet -
  rm -rf "$srcdir"
  tar -xJf "$cache/download/$tarball" -C "$cache"
  touch "$srcdir/.verified"
fi
echo "setup: packages installed; detector sources in $srcdir"
