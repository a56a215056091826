#!/bin/sh
# Builds the web viewer into build-web/site and runs its tests in headless Chromium (the
# system's chromium) against the desktop program's batch mode and picture export.
#   scripts/web-test.sh [TRIQ_BINARY]      (build/app/triq unless given)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
triq=$(realpath "${1:-$root/build/app/triq}")
"$root/scripts/web.sh" "$root/build-web/site"
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node viewer_test.mjs "$root/build-web/site" "$triq" "$root/tests/data"
