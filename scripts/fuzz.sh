#!/bin/sh
# Builds the libFuzzer targets with clang (ASan and UBSan on) in build-fuzz/ and runs each for
# SECONDS (default 60) on a copy of its seed corpus in a temporary folder, so the corpus in the
# repository does not grow. Fails on any finding: a crash, a sanitizer report, a broken check, a
# leak, an input that takes too long or an allocation beyond the limit. The input that caused it
# is kept in build-fuzz/findings/<target>/ and printed.
#
#   scripts/fuzz.sh [SECONDS]
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh cmake ninja-build fuzz
seconds=${1:-60}

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTRIQ_FUZZ=ON -DTRIQ_GUI=OFF -DTRIQ_BENCH=OFF -DTRIQ_TESTS=OFF -DTRIQ_WERROR=ON >/dev/null
cmake --build build-fuzz --target fuzz_record_reader fuzz_commands fuzz_recovery fuzz_text_record

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in record_reader commands recovery text_record; do
    case $target in
    # Long enough for records across the reader's blocks of 4096 entries; nothing it reads may
    # need a big allocation.
    record_reader) options="-max_len=70000 -malloc_limit_mb=64 -rss_limit_mb=1024" ;;
    # A few hundred commands, each step checked against a replay from the empty board.
    commands) options="-max_len=2048 -malloc_limit_mb=256 -rss_limit_mb=2048" ;;
    # A full copy with a record and a journal of a few hundred changes.
    recovery) options="-max_len=16384 -malloc_limit_mb=256 -rss_limit_mb=2048" ;;
    # Texts of a few hundred moves, read, written and read again, also through a .tqp file.
    text_record) options="-max_len=16384 -malloc_limit_mb=256 -rss_limit_mb=2048" ;;
    esac
    mkdir -p "$work/$target/corpus" "$work/$target/out"
    cp fuzz/corpus/$target/* "$work/$target/corpus/"
    echo "== fuzzing $target for $seconds s"
    # shellcheck disable=SC2086
    if build-fuzz/fuzz/fuzz_$target "$work/$target/corpus" $options -timeout=60 \
        -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$target/out/" >"$work/$target/log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/$target/log" || true
    else
        status=1
        tail -n 60 "$work/$target/log"
        mkdir -p "build-fuzz/findings/$target"
        for f in "$work/$target/out"/*; do
            [ -e "$f" ] || continue
            cp "$f" "build-fuzz/findings/$target/"
            echo "== finding: build-fuzz/findings/$target/$(basename "$f") ($(wc -c <"$f") bytes)"
            od -An -tx1 -v "$f" | head -n 64
        done
    fi
done

if [ "$status" -ne 0 ]; then
    echo "Fuzzing found a fault. Reproduce with build-fuzz/fuzz/fuzz_<target> <file>; once it is" >&2
    echo "understood, add the file to tests/regression/findings/<target>/." >&2
    exit 1
fi
echo "Fuzzing found nothing."
