#!/bin/sh
# Builds the libFuzzer targets with clang (folder build-fuzz) and runs each for a fixed time,
# starting from the seeds in fuzz/seeds/<target>. Usage: scripts/run-fuzz.sh [SECONDS [TARGET...]]
# SECONDS defaults to 30 per target. The corpus grown so far stays in build-fuzz/corpus; crash
# inputs land in build-fuzz/findings. Exits non-zero when any target found a fault.
# scripts/run-fuzz.sh --build-only [TARGET...] builds and runs nothing (.ci/run builds beside the tests).
set -eu
. "$(dirname -- "$0")/common.sh"

build_only=false
if [ "${1:-}" = "--build-only" ]; then
    build_only=true
    seconds=0
    shift
else
    seconds=${1:-30}
    [ $# -gt 0 ] && shift
fi
# Every fuzz/fuzz_*.cpp is a target, as fuzz/CMakeLists.txt builds them.
all_targets=$(cd "$ROOT/fuzz" && for f in fuzz_*.cpp; do printf '%s ' "${f%.cpp}"; done)
targets=${*:-$all_targets}
folder="$ROOT/build-fuzz"

step "Configuring and building the fuzz targets in build-fuzz (clang)"
mkdir -p "$folder"
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSENVARO_FUZZ=ON -DSENVARO_TESTS=OFF >"$folder/configure.log" 2>&1 || {
    cat "$folder/configure.log"
    exit 1
}
# shellcheck disable=SC2086
cmake --build "$folder" -j "$JOBS" --target $targets
if [ "$build_only" = true ]; then exit 0; fi

export SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"
mkdir -p "$folder/findings"

# run_one TARGET: one timed run; prints the target's numbers, returns non-zero on a finding.
run_one() {
    name=${1#fuzz_}
    corpus="$folder/corpus/$name"
    log="$folder/findings/$name.log"
    mkdir -p "$corpus"
    # A hang counts as a fault: no single input may take 10 seconds.
    if "$folder/fuzz/$1" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$folder/findings/$name-" "$corpus" "$ROOT/fuzz/seeds/$name" >"$log" 2>&1; then
        result="no fault"
        status=0
    else
        result="FAULT (see $log)"
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | sed 's/cov: //')
    echo "fuzz: $name: ${runs:-?} executions in ${seconds}s, coverage ${cov:-?} edges, $(ls "$corpus" | wc -l) corpus files: $result"
    [ "$status" -eq 0 ] || grep -v '^libpng' "$log" | tail -n 40
    return "$status"
}

step "Fuzzing each target for ${seconds}s ($JOBS at a time)"
failed=0
pids=""
running=0
for t in $targets; do
    run_one "$t" &
    pids="$pids $!"
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        for p in $pids; do wait "$p" || failed=1; done
        pids=""
        running=0
    fi
done
for p in $pids; do wait "$p" || failed=1; done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: at least one target found a fault"
    exit 1
fi
echo "fuzz: every target ran clean"
