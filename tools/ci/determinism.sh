#!/usr/bin/env bash
# A match must not depend on the compiler or its optimisation: builds the simulator with Clang at
# -O0 (Debug, no sanitizers) and with GCC at -O3 (Release), headless, each in its own build folder,
# plays the same batches with both in both modes, and exits with status 1 when any report differs
# (each report carries a hash over its matches' grids, results and lengths).
#   tools/ci/determinism.sh [--matches N] [--seed S]     (20 matches from seed 1 unless told)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$ROOT"
JOBS="$(nproc 2>/dev/null || echo 2)"
MATCHES=20
SEED=1
while [ $# -gt 0 ]; do
    case "$1" in
        --matches) MATCHES="$2"; shift 2 ;;
        --seed) SEED="$2"; shift 2 ;;
        *) echo "usage: tools/ci/determinism.sh [--matches N] [--seed S]" >&2; exit 2 ;;
    esac
done

say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }

./dev deps

# build_sim DIR COMPILER BUILD_TYPE: configures once, then builds only the simulator.
build_sim() {
    local dir="build/$1" compiler="$2" type="$3"
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        say "configuring $dir ($compiler, $type)"
        cmake --preset headless -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" \
            -DDISCTURF_SANITIZE=OFF -DDISCTURF_WERROR=ON -DDISCTURF_TESTS=OFF -DDISCTURF_BENCH=OFF >/dev/null
    fi
    say "building $dir"
    cmake --build "$dir" -j "$JOBS" --target discturf-sim >/dev/null
}

build_sim determinism-clang-O0 clang++ Debug
build_sim determinism-gcc-O3 g++ Release

status=0
for mode in regular direct; do
    args=(batch --matches "$MATCHES" --seed "$SEED" --mode "$mode")
    clang_out="$(build/determinism-clang-O0/tools/sim/discturf-sim "${args[@]}")"
    gcc_out="$(build/determinism-gcc-O3/tools/sim/discturf-sim "${args[@]}")"
    if [ "$clang_out" = "$gcc_out" ]; then
        say "$mode: the same with Clang -O0 and GCC -O3"
        echo "$gcc_out"
    else
        say "$mode: Clang -O0 and GCC -O3 play different matches"
        echo "clang -O0: $clang_out"
        echo "gcc -O3:   $gcc_out"
        status=1
    fi
done
exit "$status"
