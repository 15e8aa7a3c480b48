#!/usr/bin/env bash
# Checks C++ files against .clang-format and lists those that differ (exit 1 when any does).
#   bash scripts/formato.sh [ARQUIVO...]   the files given, or every C and C++ file git tracks
#   CORRIGIR=1 bash scripts/formato.sh ... rewrites them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."
arquivos=("$@")
if [ ${#arquivos[@]} -eq 0 ]; then
  mapfile -t arquivos < <(git ls-files -- '*.cpp' '*.h' '*.c')
fi
# Outside a git checkout there is nothing to list, and an empty list would pass unseen.
[ ${#arquivos[@]} -gt 0 ] || { echo "nenhum arquivo para conferir" >&2; exit 1; }
diferentes=0
for a in "${arquivos[@]}"; do
  [ -f "$a" ] || continue
  if [ -n "${CORRIGIR:-}" ]; then
    clang-format -i "$a"
  elif ! clang-format --dry-run --Werror "$a" >/dev/null 2>&1; then
    echo "fora do formato: $a"
    diferentes=1
  fi
done
exit $diferentes
