#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for a bounded time, starting
# from the seeds in fuzz/corpus/<target>/. Usage: fuzz/run.sh [seconds per target, default 20].
# A finding stops the run with a non-zero status and keeps the input that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
targets=(fuzz_profile_document fuzz_load_settings fuzz_pattern fuzz_dos_path)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARN_FUZZ=ON \
    -DZARN_BUILD_TESTS=OFF -DZARN_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target zarn_fuzzers -j"$(nproc)"

scratch=$(mktemp -d /tmp/zarn-fuzz-run-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
findings=build-fuzz/findings
mkdir -p "$findings"
for target in "${targets[@]}"; do
    # New inputs go to a scratch corpus, so the committed seeds stay as they are.
    mkdir -p "$scratch/$target" "$scratch/tmp-$target"
    echo "fuzzing $target for ${seconds}s"
    if ! TMPDIR="$scratch/tmp-$target" build-fuzz/fuzz/"$target" -max_total_time="$seconds" -max_len=4096 \
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
            "$scratch/$target" "fuzz/corpus/$target" >"$scratch/$target.log" 2>&1; then
        tail -n 60 "$scratch/$target.log"
        echo "$target: finding kept in $findings/" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units' "$scratch/$target.log" | sed "s/^/  $target /"
done
echo "fuzzing: ${#targets[@]} targets ran clean for ${seconds}s each"
