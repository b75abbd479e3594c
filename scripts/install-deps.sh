#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
set -euo pipefail
packages=(cmake g++ make ninja-build clang-format qt6-base-dev qt6-base-private-dev libsqlite3-dev libgtest-dev
          libbenchmark-dev poppler-utils rhash fonts-liberation xvfb xauth xdotool sqlite3 strace
          libxcb1-dev pkg-config openbox x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
