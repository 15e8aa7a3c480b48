#!/usr/bin/env bash
# Builds the fuzzing harnesses (clang, libFuzzer, ASan + UBSan) into ${BUILD_FUZZ:-build-fuzz}
# and runs each for SEGUNDOS seconds (default 10) from its seed corpus in fuzz/corpus/<nome>,
# printing executions and coverage. Exits non-zero on any crash, leak, timeout (a single input
# running over 10 s) or out-of-memory; the input that did it is left in $BUILD_FUZZ/achados.
#   bash scripts/fuzz.sh [SEGUNDOS] [HARNESS...]
# New inputs found go to $BUILD_FUZZ/corpus/<nome>, never into the repository's corpus: copy
# a reproducer there by hand, with a test beside the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
SEGUNDOS=${1:-10}
shift || true
BUILD_FUZZ=${BUILD_FUZZ:-build-fuzz}
if [ ! -f "$BUILD_FUZZ/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_FUZZ" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBANTA_SANITIZAR=fuzz -DORBANTA_AVISOS_COMO_ERROS=OFF >/dev/null
fi
cmake --build "$BUILD_FUZZ" -j "${JOBS:-2}" --target fuzz

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for d in fuzz/corpus/*/; do harnesses+=("$(basename "$d")"); done
fi

# The package and version harnesses write each input to a file: on a memory file system that
# costs a fraction of a disk's creates, writes and removals.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
# The same system-library leak suppressions as the sanitizer builds (fontconfig's process-wide
# configuration, which the engine's text harnesses load).
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/sanitizadores/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
falhas=0
printf '%-16s %14s %8s %8s  %s\n' harness execucoes cobertura corpus resultado
for h in "${harnesses[@]}"; do
  corpus=$BUILD_FUZZ/corpus/$h
  achados=$BUILD_FUZZ/achados/$h
  mkdir -p "$corpus" "$achados"
  log=$BUILD_FUZZ/achados/$h.log
  resultado=ok
  if ! "$BUILD_FUZZ/fuzz/fuzz_$h" -max_total_time="$SEGUNDOS" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$achados/" "$corpus" "fuzz/corpus/$h" >"$log" 2>&1; then
    resultado="FALHOU (veja $log)"
    falhas=1
  fi
  execucoes=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cobertura=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo "?")
  tamanho=$(grep -oE 'corp: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo "?")
  printf '%-16s %14s %8s %8s  %s\n' "$h" "$execucoes" "$cobertura" "$tamanho" "$resultado"
done
exit $falhas
