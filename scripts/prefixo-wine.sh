#!/usr/bin/env bash
# Prepares the Wine prefix that the process tests and the demo run family programs in.
# Usage: source scripts/prefixo-wine.sh  (exports WINEPREFIX and quiet Wine settings)
# Wine takes its code page from the locale: without UTF-8 it cannot name non-ASCII files.
source "$(dirname "${BASH_SOURCE[0]}")/localidade.sh"
export WINEPREFIX=${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/${BUILD:-build}/wine}
export WINEDEBUG=-all
# No Mono or Gecko prompts: the family programs are plain console or GUI executables.
export WINEDLLOVERRIDES="mscoree,mshtml="
if command -v wine >/dev/null 2>&1 && [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  timeout 300 wineboot -i >/dev/null 2>&1 || echo "aviso: wineboot não terminou" >&2
  timeout 60 wineserver -w >/dev/null 2>&1 || true
fi
