# shellcheck shell=bash
# Shared by the scripts beside it. All that it prints goes to stderr.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# install_packages PACKAGE...: installs those Debian packages that are missing.
install_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || as_root=(sudo)
  echo "Installing ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}"
} >&2 </dev/null

# build PRESET: installs what the preset needs, and brings build/PRESET up to date.
build() {
  local packages=(g++ cmake ninja-build libprotobuf-dev libprotoc-dev protobuf-compiler)
  case $1 in
    library) ;;
    bench) packages+=(libbenchmark-dev) ;;
    sanitize) packages+=(libgtest-dev libgmock-dev clang libclang-rt-14-dev llvm-14) ;;
    *) packages+=(libgtest-dev libgmock-dev) ;;
  esac
  install_packages "${packages[@]}"
  [[ -f $root/build/$1/build.ninja ]] || cmake -S "$root" --preset "$1"
  cmake --build "$root/build/$1"
} >&2
