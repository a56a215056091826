#!/bin/sh
# Builds the web pages into build-web/site and runs their tests in headless Chromium (the
# system's chromium) against the desktop program's batch mode and picture export (the viewer and
# the editor); then the batch mode on the web core (scripts/web-batch.sh) against the desktop's,
# on the batch fixtures.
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
# The batch mode on the web core against the desktop's, on the project's batch fixtures; the core
# for node is built first, so that what building it prints is not taken for the batch's output.
"$root/scripts/web-batch.sh" </dev/null >/dev/null
node batch_test.mjs "$triq" "$root/scripts/web-batch.sh" "$root/tests/batch" "$root/tests/data" \
    "$root/docs/examples/flowers.batch"
