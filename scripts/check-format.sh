#!/bin/sh
# Fails when a C++ source of the project does not match .clang-format; lists the files that do not.
set -eu
cd "$(dirname "$0")/.."
bad=""
for f in $(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print); do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        bad="$bad $f"
    fi
done
if [ -n "$bad" ]; then
    echo "These files do not match .clang-format (run clang-format -i on them):$bad" >&2
    exit 1
fi
