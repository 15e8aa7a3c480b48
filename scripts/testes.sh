#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test under a virtual X display; then runs
# the whole suite again from an AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# threaded tests (scripts/sanitizadores/threads.txt) from a ThreadSanitizer build. Any failed
# test or sanitizer report fails the run. Each part prints how long it took.
#   PARTES  the parts to run: windows (the core cross-built for Windows, 32- and 64-bit, its
#           tests under Wine),
#           normal, endereco (ASan + UBSan), threads (TSan), fuzz (every fuzzing harness for
#           SEGUNDOS_FUZZ seconds, default 10), instalacao (the Debian package installed on a
#           fresh Debian 12 made with debootstrap, running a real update);
#           default "windows normal endereco threads fuzz instalacao". With windows,
#           put it first: a Linux test then compares both builds of orbanta-diagnostico.
#   BUILD   folder of the plain build (default build); the others are $BUILD-asan, $BUILD-tsan
# Extra arguments go to every ctest call (e.g. -R Laco).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/localidade.sh
bash scripts/dependencias.sh testes
BUILD=${BUILD:-build}
PARTES=${PARTES:-windows normal endereco threads fuzz instalacao}
# The comparison of the two builds must find the Windows one only when its part runs.
case " $PARTES " in *" windows "*) export ORBANTA_PARTE_WINDOWS=1 ;; esac
JOBS=${JOBS:-2}
source scripts/prefixo-wine.sh

# Runs ctest on a virtual display; the tests that need their own display start it themselves.
ctest_xvfb() {
  xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" ctest --output-on-failure -j "$JOBS" "$@"
}

# Fails when the sanitizers wrote any report into the folder, and shows them.
sem_relatorios() {
  local arquivos
  arquivos=$(find "$1" -type f 2>/dev/null)
  [ -z "$arquivos" ] && return 0
  for a in $arquivos; do
    echo "=== relatório do sanitizador: $a"
    cat "$a"
  done
  return 1
}

parte() {
  local nome=$1 inicio=$SECONDS
  shift
  echo "=== parte $nome"
  "$@"
  echo "=== parte $nome: $((SECONDS - inicio)) s"
}

normal() {
  BUILD=$BUILD bash scripts/compilar.sh
  ctest_xvfb --test-dir "$BUILD" "$@"
}

# The core cross-built for Windows, for both processors: i686 (the updater's own platform,
# under Wine's 32-bit half) in $BUILD_WINDOWS-32 and x86-64 in $BUILD_WINDOWS. The tests of
# each run under Wine, in that build's own prefix.
windows() {
  local base=${BUILD_WINDOWS:-build-windows} arq pasta
  for arq in i686 x86_64; do
    pasta=$base
    [ "$arq" = i686 ] && pasta=$base-32
    echo "=== windows $arq ($pasta)"
    # MOTOR=1 in the environment adds the graphics engine's DLL and its tests to the i686 build,
    # the one its libraries are cross-built for.
    ARQ=$arq BUILD_WINDOWS=$pasta MOTOR=$([ "$arq" = i686 ] && echo "${MOTOR:-0}" || echo 0) \
      bash scripts/compilar-windows.sh
    windows_testes "$pasta" "$@"
  done
}

windows_testes() {
  (
    unset WINEPREFIX
    BUILD=$1
    shift
    source scripts/prefixo-wine.sh
    # A Wine server started by the first test would inherit that test's output pipe and
    # keep ctest waiting on it: one server runs for the whole part, started here.
    wineserver -p 2>/dev/null || true  # already running is fine
    trap 'wineserver -k 2>/dev/null || true' EXIT
    # The same for Wine's own services (winedevice, explorer): the first Windows program
    # starts them, and they kept that test's output pipe open until its time-out. Started
    # here with their output detached, they serve every test.
    wine wineboot.exe </dev/null >/dev/null 2>&1 || true
    ctest_xvfb --test-dir "$BUILD" "$@"
  )
}

# The Debian package's check builds and lints the package, which a sanitizer build is not.
SEM_SANITIZADOR='^PacoteDebianConteudoDependenciasLintian$'

# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer. Only the tests and what
# they run are built. The environment is set before building because the build runs the test
# programs to list their tests.
endereco() {
  local pasta=$BUILD-asan
  rm -rf "$pasta/relatorios"
  (
    source scripts/sanitizadores/ambiente.sh "$pasta/relatorios" &&
      BUILD=$pasta ALVOS=testes CMAKE_OPCOES=-DORBANTA_SANITIZAR=endereco bash scripts/compilar.sh &&
      ctest_xvfb --test-dir "$pasta" -E "$SEM_SANITIZADOR" "$@"
  ) || { sem_relatorios "$pasta/relatorios" || true; return 1; }
  sem_relatorios "$pasta/relatorios"
}

# The threaded tests under ThreadSanitizer.
threads() {
  local pasta=$BUILD-tsan alvos="" padroes=""
  while read -r alvo padrao; do
    case "$alvo" in ''|'#'*) continue ;; esac
    alvos+="$alvo "
    padroes+="${padroes:+|}$padrao"
  done < scripts/sanitizadores/threads.txt
  rm -rf "$pasta/relatorios"
  (
    source scripts/sanitizadores/ambiente.sh "$pasta/relatorios" &&
      BUILD=$pasta ALVOS="$alvos" CMAKE_OPCOES=-DORBANTA_SANITIZAR=threads bash scripts/compilar.sh &&
      ctest_xvfb --test-dir "$pasta" -R "$padroes" "$@"
  ) || { sem_relatorios "$pasta/relatorios" || true; return 1; }
  sem_relatorios "$pasta/relatorios"
}

# Every fuzzing harness for a short while (scripts/fuzz.sh): a crash, leak or hang fails.
fuzz() {
  bash scripts/fuzz.sh "${SEGUNDOS_FUZZ:-10}"
}

# The package on a fresh Debian 12 (root: debootstrap, chroot, mounts). Uses the plain build.
instalacao() {
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo env BUILD="$BUILD" bash scripts/instalar-debian-limpo.sh
}

for p in $PARTES; do
  parte "$p" "$p" "$@"
done
