#!/usr/bin/env bash
# Installs what the browser build needs on a fresh Debian machine (emscripten, Chromium, the
# tools that build the libraries, puppeteer-core from npm), then builds the libraries once into
# build-web/deps (scripts/web-deps.sh). Quiet when nothing is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium dpkg-dev autoconf automake libtool tcl python3 debian-archive-keyring)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "web-setup: installing ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

# The web tests and the benchmark drive Debian's Chromium with puppeteer-core.
tools=build-web/node
if [ ! -f "$tools/node_modules/puppeteer-core/package.json" ]; then
  echo "web-setup: installing puppeteer-core from npm"
  mkdir -p "$tools"
  echo '{"name": "cardorin-web-tools", "private": true}' >"$tools/package.json"
  (cd "$tools" && npm install --no-save --no-audit --no-fund --silent puppeteer-core@22.15.0 >/dev/null)
fi

prefix=$(scripts/web-deps.sh)
ln -sfn "$(basename "$prefix")" build-web/deps/current
