#!/usr/bin/env bash
# Parameter names: every named function parameter is A + PascalCase (ACaminho, AIndice), as
# .clang-tidy's readability-identifier-naming says. Lists the parameters that are not and
# fails when there is any.
#   bash scripts/nomes.sh              lists the offenders (exit 1 when any)
#   bash scripts/nomes.sh --corrigir   renames them, in declarations, definitions and every
#                                      use, formats the files it changed, then lists what is
#                                      left to rename by hand (a rename clang-tidy refused)
#   bash scripts/nomes.sh --contar     prints, per folder, the parameters with and without A
#   Further arguments are regular expressions on the paths: only the files they match.
#   BUILD   the Linux build folder (default build), configured by scripts/compilar.sh
# The files come from the compile databases found: $BUILD, then the Windows builds
# (build-windows-32, build-windows: the *Windows.cpp files are only there) and the fuzzing
# build (build-fuzz); each file is read with the first database that lists it. A source file
# no database lists is named at the end; under CI=true that fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
RAIZ=$(pwd)
MODO=conferir
case "${1:-}" in --corrigir | --contar) MODO=$1 && shift ;; -*)
  echo "uso: $0 [--corrigir | --contar] [REGEX...]" >&2
  exit 2
  ;;
esac
# Regular expressions on the file paths restrict the run to those files (e.g. 'motor/').
FILTROS=("$@")
BUILD=${BUILD:-build}
JOBS=${JOBS:-2}
PASTAS="app atualizacao partida controles plataforma motor ferramentas tests bench fuzz"

# The harnesses are built only by the fuzzing part, which comes later: its configuration alone
# writes their database (the same one scripts/fuzz.sh makes).
if [ ! -f build-fuzz/compile_commands.json ] && command -v clang++ >/dev/null; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBANTA_SANITIZAR=fuzz -DORBANTA_AVISOS_COMO_ERROS=OFF >/dev/null
fi
bancos=()
for b in "$BUILD" build-windows-32 build-windows build-fuzz; do
  [ -f "$b/compile_commands.json" ] && bancos+=("$(cd "$b" && pwd)/compile_commands.json")
done
[ ${#bancos[@]} -gt 0 ] || {
  echo "erro: sem $BUILD/compile_commands.json (configure com scripts/compilar.sh)" >&2
  exit 1
}

TMP=$(mktemp -d)
[ -n "${NOMES_MANTER:-}" ] || trap 'rm -rf "$TMP"' EXIT

# One database with each C++ file of the folders once; a generated file (in a build folder)
# and a C file keep their own style.
python3 - "$RAIZ" "$TMP" "$PASTAS" "${bancos[@]}" <<'EOF'
import json, os, re, subprocess, sys
raiz, tmp, pastas = sys.argv[1], sys.argv[2], sys.argv[3].split()
vistos, saida = set(), []

# clang reads a mingw-w64 command as its own driver would, without the GCC's C++ headers: the
# target and those headers (as that GCC lists them) are named.
cabecalhos = {}
def para_clang(comando):
    compilador, _, resto = comando.partition(" ")
    nome = os.path.basename(compilador)
    if "mingw32" not in nome:
        return comando
    if compilador not in cabecalhos:
        v = subprocess.run([compilador, "-x", "c++", "-E", "-v", "/dev/null"],
                           capture_output=True, text=True, check=True).stderr.splitlines()
        inicio = v.index("#include <...> search starts here:") + 1
        fim = v.index("End of search list.")
        cpp = [d.strip() for d in v[inicio:fim] if "/include/c++" in d]
        cabecalhos[compilador] = " ".join(
            ["--target=" + nome.split("-g++")[0], "-nostdinc++"] + ["-isystem" + d for d in cpp])
    return compilador + " " + cabecalhos[compilador] + " " + resto
for banco in sys.argv[4:]:
    for e in json.load(open(banco)):
        arquivo = os.path.normpath(os.path.join(e["directory"], e["file"]))
        relativo = os.path.relpath(arquivo, raiz)
        if relativo.split("/")[0] not in pastas or not arquivo.endswith(".cpp"):
            continue
        if arquivo in vistos:
            continue
        vistos.add(arquivo)
        e["file"] = arquivo
        # A warning is the compiler's to judge, not this check's: CI's -Werror would make
        # clang's own warnings (which GCC does not give) stop the file from being read.
        e["command"] = re.sub(r"(?<=\s)-Werror(=\S+)?(?=\s|$)", "", para_clang(e["command"]))
        saida.append(e)
json.dump(saida, open(os.path.join(tmp, "compile_commands.json"), "w"), indent=0)
git = subprocess.run(["git", "ls-files", "--"] + [p + "/*.cpp" for p in pastas],
                     cwd=raiz, capture_output=True, text=True, check=True).stdout.split()
with open(os.path.join(tmp, "fora"), "w") as f:
    for a in git:
        if os.path.join(raiz, a) not in vistos:
            f.write(a + "\n")
EOF

# Only the headers of the tree, never the generated ones of a build folder.
FILTRO="^$RAIZ/($(echo "$PASTAS" | tr ' ' '|'))/"

# Runs the check over every file; the warnings, one per parameter, go to $TMP/avisos as
# file:line:column:name. Extra arguments go to run-clang-tidy.
rodar() {
  local rc=0
  run-clang-tidy-14 -quiet -p "$TMP" -j "$JOBS" -header-filter="$FILTRO" "$@" ${FILTROS[@]+"${FILTROS[@]}"} >"$TMP/saida" 2>"$TMP/erros" || rc=$?
  # run-clang-tidy asks for colour: the codes go before the lines are read.
  sed -i 's/\x1b\[[0-9;]*m//g' "$TMP/saida"
  sed -nE "s|^([^ :]+):([0-9]+):([0-9]+): warning: invalid case style for parameter '([^']+)'.*|\1:\2:\3:\4|p" \
    "$TMP/saida" | sort -u >"$TMP/avisos"
  # A file clang could not compile is not checked: that fails the run, with its errors.
  if [ $rc -ne 0 ] || grep -q ': error:' "$TMP/saida"; then
    grep -E ': (error|fatal error):' "$TMP/saida" "$TMP/erros" | sort -u | head -40 >&2
    echo "erro: clang-tidy não conseguiu ler algum arquivo (acima)" >&2
    return 1
  fi
}

listar() {
  sed "s|^$RAIZ/||" "$TMP/avisos" | awk -F: '{ printf "%s:%s:%s: parâmetro %s\n", $1, $2, $3, $4 }'
}

# Files of the folders no database lists.
fora() {
  [ -s "$TMP/fora" ] || return 0
  echo "arquivos não conferidos (nenhum banco de compilação os lista; compile o build que os contém):"
  sed 's/^/  /' "$TMP/fora"
  [ "${CI:-}" != true ]
}

case "$MODO" in
--contar)
  # A prefix no name has: every named parameter is reported, with its name.
  rodar -config="{Checks: '-*,readability-identifier-naming', CheckOptions: [{key: readability-identifier-naming.ParameterPrefix, value: 'QQQ'}, {key: readability-identifier-naming.ParameterIgnoredRegexp, value: '^(argc|argv|envp)\$'}]}"
  printf "%-14s %8s %8s %8s\n" pasta "com A" "sem A" "% sem A"
  sed "s|^$RAIZ/||" "$TMP/avisos" | awk -F: '
    { pasta = $1; sub(/\/.*/, "", pasta); total[pasta]++; todos++
      if ($4 ~ /^A[A-Z0-9][A-Za-z0-9]*$/) { com[pasta]++; comtodos++ } }
    END { for (p in total) printf "%-14s %8d %8d %7.0f%%\n", p, com[p], total[p] - com[p], 100 * (total[p] - com[p]) / total[p]
          printf "%-14s %8d %8d %7.0f%%\n", "total", comtodos, todos - comtodos, 100 * (todos - comtodos) / todos }' |
    sort
  fora || true
  ;;
--corrigir)
  antes=$(git ls-files -z -- '*.cpp' '*.h' | xargs -0 md5sum)
  rodar -export-fixes="$TMP/correcoes.yaml"
  # clang-tidy finds every declaration and use; the new name is made here from the old one,
  # since its own fix keeps a leading A as the prefix (Arquivo would become ARquivo) and
  # capitalises a leading a (aNome would become AANome).
  mkdir "$TMP/aplicar"
  python3 - "$TMP/correcoes.yaml" "$TMP/aplicar/correcoes.yaml" <<'PY'
import re, sys, yaml
def novo(nome):
    if re.fullmatch(r"a[A-Z]\w*", nome):
        nome = nome[1:]
    return "A" + "".join(p[0].upper() + p[1:] for p in nome.split("_") if p)
dados = yaml.safe_load(open(sys.argv[1])) or {}
conteudo = {}
# A lambda's default capture ([&], [=]) is reported as a use of the parameter at the '&' or '=':
# only a replacement over the name itself is kept.
for d in dados.get("Diagnostics") or []:
    mensagem = d["DiagnosticMessage"]
    mantidas = []
    for r in mensagem.get("Replacements") or []:
        if r["FilePath"] not in conteudo:
            conteudo[r["FilePath"]] = open(r["FilePath"], "rb").read()
        antigo = conteudo[r["FilePath"]][r["Offset"]:r["Offset"] + r["Length"]].decode()
        if re.fullmatch(r"[A-Za-z_]\w*", antigo):
            r["ReplacementText"] = novo(antigo)
            mantidas.append(r)
    mensagem["Replacements"] = mantidas
yaml.safe_dump(dados, open(sys.argv[2], "w"))
PY
  clang-apply-replacements-14 "$TMP/aplicar"
  # The longer names can push a line past the column limit.
  mudados=$(diff <(echo "$antes") <(git ls-files -z -- '*.cpp' '*.h' | xargs -0 md5sum) |
    sed -nE 's/^> [0-9a-f]+  //p')
  if [ -n "$mudados" ]; then
    echo "$mudados" | xargs clang-format-14 -i
    echo "renomeados em $(echo "$mudados" | wc -l) arquivos"
  fi
  rodar
  if [ -s "$TMP/avisos" ]; then
    echo "a renomear à mão ($(wc -l <"$TMP/avisos")):"
    listar
    exit 1
  fi
  fora
  ;;
conferir)
  rodar
  if [ -s "$TMP/avisos" ]; then
    echo "parâmetros fora da regra A + PascalCase ($(wc -l <"$TMP/avisos")); bash scripts/nomes.sh --corrigir os renomeia:"
    listar
    exit 1
  fi
  fora
  ;;
esac
