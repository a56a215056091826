#!/bin/sh
# Builds the web viewer into build-web/site and runs its tests in headless Chromium (the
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
# The batch mode on the web core against the desktop's, on the project's batch fixtures.
node batch_test.mjs "$triq" "$root/scripts/web-batch.sh" "$root/tests/batch" "$root/tests/data" \
    "$root/docs/examples/flowers.batch"
