#!/usr/bin/env bash
# Installs what the build needs on a fresh Debian machine: the Debian packages that are missing
# and the Asap fonts from the npm registry. Quiet when nothing is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsqlite3-dev libsodium-dev libicu-dev libcurl4-openssl-dev libpng-dev libjpeg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev
  libnotify-dev dbus-daemon dunst
  libcairo2-dev fonts-dejavu-core libcpp-httplib-dev
  xvfb xauth nodejs npm
)
missing=()
for p in "${packages[@]}"; do
  # A tool installed outside Debian (such as a newer Node.js that bundles npm) counts as present.
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    command -v "$p" >/dev/null || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

fonts=(node_modules/@expo-google-fonts/asap node_modules/@expo-google-fonts/asap-condensed)
need_fonts=0
for f in "${fonts[@]}"; do [ -d "$f" ] || need_fonts=1; done
if ((need_fonts)); then
  echo "setup: installing the Asap fonts from npm"
  npm install --no-save --no-audit --no-fund --silent \
    @expo-google-fonts/asap@0.4.3 @expo-google-fonts/asap-condensed@0.4.1 >/dev/null
fi
