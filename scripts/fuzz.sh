#!/usr/bin/env bash
# Builds the fuzzers of tests/fuzz and runs them side by side.
#
#   scripts/fuzz.sh            a fixed number of inputs from a fixed seed: about a minute
#   scripts/fuzz.sh SECONDS    for that long, going on from what earlier such runs have learned
#
# An input that does harm is kept in build/fuzz/findings. To see it again, give it to its fuzzer as the only argument.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

seconds=${1:-}
[[ $# -le 1 && $seconds =~ ^([1-9][0-9]*)?$ ]] || fail "usage: scripts/fuzz.sh [SECONDS]"

# Each fuzzer, with the number of inputs of its short run.
declare -A runs=([pack_hdr]=100000 [effect_hdr]=20000 [image_hdr]=20000 [image_sea]=20000 [mesh_sea]=30000 [font_hdr]=50000)
work=build/fuzz
programs=$work/tests/fuzz

run_fuzzer() {
    local name=$1 corpus extent
    if [ -n "$seconds" ]; then
        corpus=$work/corpus/$name
        extent=(-max_total_time="$seconds")
    else
        corpus=$work/short/$name
        extent=(-seed=1 -runs="${runs[$name]}")
    fi
    mkdir -p "$corpus"

    # Leaks are looked for once, at the end: with Mesa's heap to search, a look after each input costs too much.
    exec "$programs/fuzz_$name" "${extent[@]}" -max_len=4096 -malloc_limit_mb=512 -rss_limit_mb=3072 -timeout=60 \
        -detect_leaks=0 -reload=0 -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$work/findings/$name-" \
        "$corpus" "$work/seeds/${name%_*}" >"$work/logs/$name" 2>&1
}

install_packages build fuzz
build fuzz fuzzers
rm -rf "$work"/{seeds,short}
mkdir -p "$work"/{findings,logs}
"$programs/fuzz_write_seeds" "$work/seeds"

export UBSAN_OPTIONS=print_stacktrace=1
trap 'jobs -p | xargs -r kill' EXIT
declare -A jobs
for name in "${!runs[@]}"; do
    run_fuzzer "$name" &
    jobs[$name]=$!
done

failed=()
for name in "${!jobs[@]}"; do
    if wait "${jobs[$name]}"; then
        echo "fuzz_$name: $(grep '^Done' "$work/logs/$name")"
    else
        grep -v '^#[0-9]' "$work/logs/$name" | tail -n 100
        failed+=("fuzz_$name")
    fi
done
[ ${#failed[@]} = 0 ] || fail "${failed[*]} failed; see $work/logs and $work/findings"
