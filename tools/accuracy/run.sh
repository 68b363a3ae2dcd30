#!/usr/bin/env bash
# Measures glibc's, msvcrt.dll's (under Wine) and vantrel's mathematical
# functions against MPFR on the same inputs, and rewrites the table and the
# chart of docs/accuracy.md.  From the repository's root:
#
#   tools/accuracy/run.sh [INPUTS_PER_FUNCTION]     (default 1000000)
#
# Needs libmpfr-dev, g++-mingw-w64-i686-posix and wine (as .ci/targets).
# vantrel's two columns are measured with the math sources of this
# checkout: once with the kernels the library chooses at run time (the FMA
# kernels on a processor with fused multiply-add, which the script checks),
# once built with the portable kernels only (the `portable` preset).
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-1000000}
work=build/accuracy
mkdir -p "$work"

grep -qw fma /proc/cpuinfo || { echo "run.sh: this processor has no FMA; the two vantrel columns would be the same kernels" >&2; exit 1; }
for preset in default portable; do
  cmake --preset "$preset" >/dev/null
  cmake --build "build/$preset" --target vantrel_math -j6 >/dev/null
done
g++ -std=c++20 -O2 -ffp-contract=off -Isrc tools/accuracy/measure.cpp build/default/libvantrel_math.a \
  -lmpfr -lgmp -o "$work/measure"
g++ -std=c++20 -O2 -ffp-contract=off -Isrc tools/accuracy/measure.cpp build/portable/libvantrel_math.a \
  -lmpfr -lgmp -o "$work/measure-portable"
i686-w64-mingw32-g++-posix -std=c++20 -O2 -msse2 -mfpmath=sse -static -Isrc tools/accuracy/measure.cpp \
  -o "$work/measure.exe"

"$work/measure" inputs "$count" "$work/inputs.bin"
"$work/measure" run glibc "$work/inputs.bin" "$work/glibc.bin"
"$work/measure" run vantrel "$work/inputs.bin" "$work/vantrel.bin"
"$work/measure-portable" run vantrel "$work/inputs.bin" "$work/vantrel-portable.bin"
export WINEPREFIX="$PWD/$work/wineprefix" WINEDEBUG=-all
cmake/toolchains/wine-run.sh "$WINEPREFIX" "$work/measure.exe" run msvcrt "$work/inputs.bin" "$work/msvcrt.bin"
wineserver -k >/dev/null 2>&1 || true

"$work/measure" compare "$work/inputs.bin" glibc="$work/glibc.bin" msvcrt="$work/msvcrt.bin" \
  vantrel="$work/vantrel.bin" vantrel-portable="$work/vantrel-portable.bin" >tools/accuracy/measured.csv
python3 tools/accuracy/chart.py tools/accuracy/measured.csv docs/accuracy.svg docs/accuracy.md
