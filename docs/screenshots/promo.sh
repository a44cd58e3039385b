#!/usr/bin/env bash
# The cross-promotion banner over the table, in the window, fetched from a promotion server on
# loopback (Python's http.server answering /cross/ from a folder):
#   xvfb-run -a docs/screenshots/promo.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
site=$(mktemp -d)
data=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$site" "$data"' EXIT
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
mkdir -p "$site/cross" "$site/img"
python3 docs/screenshots/promo_picture.py "$site/img/promo_1.png"
printf 'http://127.0.0.1:%s/img/promo_1.png|https://example.com/promoted-game' "$port" \
  >"$site/cross/index.html"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
sleep 1
# The second start asks the server; the picture arrives in real time.
build/cardorin --script /dev/stdin --data-dir "$data/data" --cache-dir "$data/cache" \
  --promo-url "http://127.0.0.1:$port" --sandbox interstitial=nofill <<'SCRIPT'
wait 1
restart
wait 2
screenshot docs/screenshots/promo.png
quit
SCRIPT
