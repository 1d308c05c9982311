#!/usr/bin/env bash
# Sets up a Debian machine, builds, and runs the headless client or the tests.
#   ./build.sh run      build and play the bundled scenario on the bundled data
#   ./build.sh test     build and run every test
#   ./build.sh asan     the tests again in an AddressSanitizer + UBSan build
#   ./build.sh fuzz     build the fuzz targets with clang and run each briefly
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config libprotobuf-dev protobuf-compiler libgtest-dev libgmock-dev libbenchmark-dev)
[ "${1:-}" = fuzz ] && packages+=(clang-16 libclang-rt-16-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 4)

configure_and_build() {  # dir, extra cmake args...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

install_missing
case "${1:-run}" in
    run)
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
        configure_and_build build-asan -DVELTARA_SANITIZE=ON -DVELTARA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
        ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --test-dir build-asan -j "$jobs" --output-on-failure
        ;;
    fuzz)
        configure_and_build build-fuzz -DVELTARA_FUZZ=ON -DVELTARA_TESTS=OFF -DVELTARA_BENCH=OFF \
            -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=RelWithDebInfo
        for f in build-fuzz/fuzz_*; do
            [ -x "$f" ] || continue
            name=$(basename "$f")
            mkdir -p "build-fuzz/corpus/$name"
            seeds=()
            [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
            "$f" -max_total_time="${FUZZ_SECONDS:-30}" -print_final_stats=1 "build-fuzz/corpus/$name" "${seeds[@]}"
        done
        ;;
    *)
        echo "usage: $0 run|test|asan|fuzz" >&2
        exit 2
        ;;
esac
