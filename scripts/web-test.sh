#!/bin/sh
# Builds the web editor and viewer into build-web/site and runs their tests in headless Chromium (the
# system's chromium) against the desktop program's batch mode and picture export.
#   scripts/web-test.sh [TRIQ_BINARY]      (build/app/triq unless given)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
triq=$(realpath "${1:-$root/build/app/triq}")
"$root/scripts/install-deps.sh" web
"$root/scripts/web.sh" "$root/build-web/site"
cd "$root/tests/web"
npm ci --no-audit --no-fund --loglevel=error
node viewer_test.mjs "$root/build-web/site" "$triq" "$root/tests/data"
node editor_test.mjs "$root/build-web/site" "$triq" "$root/tests/data"
node language_test.mjs "$root/build-web/site" "$root/tests/data"
