#!/usr/bin/env bash
# Builds Kalvenor with its tests and runs every test, under Xvfb so that no display is needed.
# Usage: tools/test.sh [--sanitize address|thread] [ctest options...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build="$root/build-tests"
sanitize=""
selection=()
if [ "${1:-}" = "--sanitize" ]; then
    case "${2:-}" in
        address) sanitize="address;undefined"; build="$root/build-asan" ;;
        thread)  sanitize="thread";            build="$root/build-tsan"; selection=(-L threaded) ;;
        *) echo "usage: $0 [--sanitize address|thread] [ctest options...]" >&2; exit 2 ;;
    esac
    shift 2
fi

"$root/tools/build.sh" "$build" -DKALVENOR_WERROR=ON "-DKALVENOR_SANITIZE=$sanitize"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# QProcess forks from the worker thread; the child only execs the encoder, which TSan allows.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 die_after_fork=0 suppressions=$root/tests/tsan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
# No test reaches the desktop the suite was started from (its notification service among others).
unset DBUS_SESSION_BUS_ADDRESS
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure --parallel "${KALVENOR_JOBS:-$(nproc)}" "${selection[@]}" "$@"
