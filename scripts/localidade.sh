#!/usr/bin/env bash
# Gives the scripts a UTF-8 character set when the caller has none: with no locale at all
# (LANG unset, as in a Debian container or a fresh debootstrap) or the C/POSIX one, Wine
# cannot name a file outside ASCII, and the tests make folders such as "orbanta-ção-日本".
# C.UTF-8 ships with libc6, so no locale needs to be generated. A UTF-8 locale the caller
# chose is kept, and only the character set is touched: messages, collation and formats stay.
# Usage: source scripts/localidade.sh
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
  # LC_ALL overrides every other variable, so a non-UTF-8 LC_ALL is the one to replace.
  if [ -n "${LC_ALL:-}" ]; then
    export LC_ALL=C.UTF-8
  else
    export LC_CTYPE=C.UTF-8
  fi
fi
