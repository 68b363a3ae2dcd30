#!/bin/sh
# Runs a Windows program under Wine in the prefix given first:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
# The prefix is created on first use under a lock, so tests that CTest starts
# side by side do not race to build it; Wine's own diagnostics are silenced
# and no Mono or Gecko installer is offered.
set -eu
prefix=$1
shift
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win32
if [ ! -f "$prefix/.vantrel-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -f "$prefix/.vantrel-ready" ]; then
      wineboot --init >/dev/null 2>&1 || true
      wineserver --wait || true
      touch "$prefix/.vantrel-ready"
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
