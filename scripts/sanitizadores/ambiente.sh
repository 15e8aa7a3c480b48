# Sanitizer settings for the test command and for anyone running a sanitizer build by hand:
#   source scripts/sanitizadores/ambiente.sh PASTA_DE_RELATORIOS
# Every report ends the process with an error and is also written to a file in the given
# folder, so a report from a child process (the updater run by the end-to-end tests, a tool)
# fails the run even when its parent does not look at the exit code.
_san_pasta=$(mkdir -p "$1" && cd "$1" && pwd)
_san_supp=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS="log_path=$_san_pasta/asan:detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_odr_violation=2:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$_san_supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$_san_pasta/ubsan:print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="log_path=$_san_pasta/tsan:halt_on_error=1:second_deadlock_stack=1:suppressions=$_san_supp/tsan.supp:print_suppressions=0"
unset _san_pasta _san_supp
