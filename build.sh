#!/usr/bin/env bash
# Sets up a Debian machine, builds, and runs the headless client or the tests.
#   ./build.sh run      build and play the bundled scenario on the bundled data
#   ./build.sh test     build and run every test
#   ./build.sh asan     the tests again in a clang AddressSanitizer + UBSan build
#   ./build.sh fuzz     build the fuzz targets with clang and run each briefly
#                       (FUZZ_SECONDS per target, 30 by default); FUZZ_RUNS=N runs
#                       each for N inputs instead, FUZZ_JOBS=N runs N targets side
#                       by side (one core each), FUZZ_TARGETS="fuzz_a fuzz_b" picks
#                       some; a leak or an input slower than FUZZ_TIMEOUT seconds
#                       (10) fails the run like a crash
#   ./build.sh bench    a Release build in build-rel/ and its benchmarks
#                       (BENCH_FILTER=REGEX picks some); EnTT, the schedule
#                       benchmark's peer, is installed when the system has it
# Both clang builds stop at the first sanitizer report, so a fault fails the run.
# VELTARA_WERROR=1 makes any compiler warning fail the build, as in CI.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libprotobuf-dev protobuf-compiler libgtest-dev libgmock-dev libbenchmark-dev)
case "${1:-}" in asan|fuzz) packages+=(clang-16 libclang-rt-16-dev) ;; esac
# What a mode may go without: installed when the package lists have it.
optional=()
case "${1:-}" in bench) optional+=(libentt-dev) ;; esac

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    local extra=()
    for p in "${optional[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || extra+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#extra[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
    for p in "${extra[@]}"; do
        if apt-cache show "$p" >/dev/null 2>&1; then
            DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$p" || true
        else
            echo "optional package $p is not in the package lists; going without it" >&2
        fi
    done
}

jobs=$(nproc 2>/dev/null || echo 4)

# What to build: empty for everything, or a list of targets.
build_targets=()
# VELTARA_WERROR=1 turns warnings into errors (CI sets it; a user's build
# only shows them).
werror=(-DVELTARA_WERROR=OFF)
[ "${VELTARA_WERROR:-0}" = 1 ] && werror=(-DVELTARA_WERROR=ON)

configure_and_build() {  # dir, extra cmake args...
    local dir=$1; shift
    # A build folder configured with another compiler is set up afresh: CMake
    # does not switch the compiler of an existing cache cleanly.
    local want="" arg
    for arg in "$@"; do
        case "$arg" in -DCMAKE_CXX_COMPILER=*) want=${arg#*=} ;; esac
    done
    if [ -n "$want" ] && [ -f "$dir/CMakeCache.txt" ] &&
        ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=\(.*/\)\?$want\$" "$dir/CMakeCache.txt"; then
        rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
    fi
    cmake -S . -B "$dir" -G Ninja "${werror[@]}" "$@" >/dev/null
    if [ ${#build_targets[@]} -gt 0 ]; then
        cmake --build "$dir" -j "$jobs" --target "${build_targets[@]}"
    else
        cmake --build "$dir" -j "$jobs"
    fi
}

install_missing
case "${1:-run}" in
    run)
        # Only the runner and what it reads (the data, the descriptor sets
        # and the encoded catalogue); `test` builds the rest.
        build_targets=(veltara-headless)
        configure_and_build build
        if [ -x build/veltara-headless ]; then
            build/veltara-headless res/scenarios/first-session.txt
        else
            echo "the headless runner is not built yet" >&2
            exit 1
        fi
        ;;
    test)
        configure_and_build build
        ctest --test-dir build -j "$jobs" --output-on-failure
        ;;
    asan)
        # clang, not GCC: GCC's UBSan leaves some real-to-integer conversions
        # unchecked. Debian's clang links against libstdc++, as the GoogleTest
        # libraries were built.
        configure_and_build build-asan -DVELTARA_SANITIZE=ON -DVELTARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
            -DCMAKE_CXX_COMPILER=clang++-16
        # A sanitizer report exits 86, apart from the runner's own 1 and 2, so
        # a scenario that must fail can tell it from a failed expectation.
        ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=86 \
            ctest --test-dir build-asan -j "$jobs" --output-on-failure
        ;;
    fuzz)
        configure_and_build build-fuzz -DVELTARA_FUZZ=ON -DVELTARA_TESTS=OFF -DVELTARA_BENCH=OFF \
            -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo
        # FUZZ_SECONDS is per target. Every target runs even after one fails;
        # the run fails if any did, and the input that did it is kept in
        # build-fuzz/artifacts/<target>/. Each target's output goes to
        # build-fuzz/logs/<target>.log when targets run side by side.
        if [ -n "${FUZZ_RUNS:-}" ]; then
            limit=(-runs="$FUZZ_RUNS")
        else
            limit=(-max_total_time="${FUZZ_SECONDS:-30}")
        fi
        fuzz_jobs=${FUZZ_JOBS:-1}
        mkdir -p build-fuzz/logs
        fuzz_one() {  # target name
            local name=$1 seeds=() start=$SECONDS rc=0
            mkdir -p "build-fuzz/corpus/$name" "build-fuzz/artifacts/$name"
            [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
            # LeakSanitizer checks at the end of every run (and libFuzzer after
            # each input that allocates more than it frees, unless the target
            # turns that off); an input that runs past the timeout stops the
            # target with a report (exit 70), a leak with one (exit 77).
            ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                "build-fuzz/$name" "${limit[@]}" -timeout="${FUZZ_TIMEOUT:-10}" \
                -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name/" \
                "build-fuzz/corpus/$name" "${seeds[@]}" || rc=$?
            echo "fuzz: $name took $((SECONDS - start)) s (exit $rc)" >&2
            return $rc
        }
        names=()
        for f in build-fuzz/fuzz_*; do
            [ -x "$f" ] || continue
            name=$(basename "$f")
            if [ -n "${FUZZ_TARGETS:-}" ]; then
                case " $FUZZ_TARGETS " in *" $name "*) ;; *) continue ;; esac
            fi
            names+=("$name")
        done
        failed=()
        if [ "$fuzz_jobs" -le 1 ]; then
            for name in "${names[@]}"; do
                fuzz_one "$name" || failed+=("$name")
            done
        else
            rm -f build-fuzz/logs/*.rc
            for name in "${names[@]}"; do
                while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do wait -n || true; done
                ( rc=0; fuzz_one "$name" >"build-fuzz/logs/$name.log" 2>&1 || rc=$?
                  echo "$rc" >"build-fuzz/logs/$name.rc" ) &
            done
            wait
            for name in "${names[@]}"; do
                tail -n 8 "build-fuzz/logs/$name.log" >&2
                [ "$(cat "build-fuzz/logs/$name.rc" 2>/dev/null)" = 0 ] || failed+=("$name")
            done
        fi
        if [ ${#failed[@]} -gt 0 ]; then
            echo "fuzz targets that failed: ${failed[*]}" >&2
            exit 1
        fi
        ;;
    bench)
        configure_and_build build-rel -DCMAKE_BUILD_TYPE=Release -DVELTARA_TESTS=OFF
        build-rel/veltara_bench --benchmark_filter="${BENCH_FILTER:-.}"
        ;;
    *)
        echo "usage: $0 run|test|asan|fuzz|bench" >&2
        exit 2
        ;;
esac
