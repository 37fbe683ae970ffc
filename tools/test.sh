#!/bin/sh
# Builds dolvan and runs every test: once in the ordinary build, once built
# with AddressSanitizer and UndefinedBehaviorSanitizer, and then each fuzz
# target (built with clang) for a minute.
#   tools/test.sh [--ordinary]     (--ordinary: the ordinary build's tests only)
set -eu
cd "$(dirname "$0")/.."
ordinary_only=no
case "${1:-}" in
    "") ;;
    --ordinary) ordinary_only=yes ;;
    *) echo "usage: tools/test.sh [--ordinary]" >&2; exit 2 ;;
esac
tools/setup.sh
jobs=$(nproc)
cmake -S . -B build
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
[ "$ordinary_only" = yes ] && exit 0
cmake -S . -B build-sanitize -DDOLVAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j"$jobs"
ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs"
CXX=clang++ cmake -S . -B build-fuzz -DDOLVAN_FUZZ=ON -DDOLVAN_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$jobs"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -j"$jobs" -L fuzz
