# Sourced by scripts/demo.sh and scripts/instalar-debian-limpo.sh: the sample programs folder
# and the demo version service that publishes updates for it.
#   amostra_preparar BUILD DEMO  writes DEMO/{programas,registros,pacotes,chaves}: four family
#     programs (one current, one with a newer version, one that only changes platform, one whose
#     package fails verification) and a program of another maker; the publisher's key pair.
#   amostra_servico BUILD DEMO   starts the service on the loopback interface, signing with
#     that key; sets AMOSTRA_BASE (its address) and AMOSTRA_PID.

amostra_preparar() {
  local build=$1 demo=$2
  local programas="$demo/programas" registros="$demo/registros" pacotes="$demo/pacotes"
  local empresa="Vardeon Sistemas Ltda."
  mkdir -p "$programas" "$registros" "$pacotes" "$demo/montagem"
  # programa ARQUIVO PRODUTO VERSAO BITS [COMENTARIO]
  programa() {
    local bits=--64
    [ "$4" = 32 ] && bits=--32
    "$build/orbanta-escrever-pe" "$1" "$bits" --texto "CompanyName=$empresa" --texto "ProductName=$2" \
      --texto "FileDescription=$2" --texto "FileVersion=$3" --texto "Comments=${5:-}"
  }
  # registro PRODUTO NOME VERSAO PACOTE
  registro() {
    printf '{"Codprogramas": 1, "Nomeprograma": "%s", "Versao": %s, "Projeto": "%s", "Url": "${BASE}/pacotes/%s", "Nomeexe": ""}\n' \
      "$2" "$3" "$1" "$4" >"$registros/$1.json"
  }
  # pacote PACOTE ARQUIVO PRODUTO VERSAO BITS
  pacote() {
    programa "$demo/montagem/$2" "$3" "$4" "$5" "pacote $4"
    (cd "$demo/montagem" && zip -q -j "$pacotes/$1" "$2" && rm -f "$2")
  }

  # Current: the service publishes the installed version.
  programa "$programas/OrbantaEstoque.exe" OrbantaEstoque 310.0.0.0 64
  registro OrbantaEstoque "Estoque" 310 OrbantaEstoque.zip
  pacote OrbantaEstoque.zip OrbantaEstoque.exe OrbantaEstoque 310.0.0.0 64
  # A newer version.
  programa "$programas/OrbantaFrente.exe" OrbantaFrente 855.0.0.0 64
  registro OrbantaFrente "Frente de Caixa" 857 OrbantaFrente.zip
  pacote OrbantaFrente.zip OrbantaFrente.exe OrbantaFrente 857.0.0.0 64
  # Same version, 32-bit build on a 64-bit workstation: only the platform changes.
  programa "$programas/OrbantaEscritorio.exe" "Orbanta Escritorio" 1024.3.0.0 32
  registro OrbantaEscritorio "Escritório" 1024 OrbantaEscritorio.zip
  pacote OrbantaEscritorio.zip OrbantaEscritorio.exe "Orbanta Escritorio" 1024.3.0.0 64
  # The package holds an older build than the one published: refused by the verification.
  programa "$programas/OrbantaPedidos.exe" OrbantaPedidos 42.0.0.0 64
  registro OrbantaPedidos "Pedidos" 43 OrbantaPedidos.zip
  pacote OrbantaPedidos.zip OrbantaPedidos.exe OrbantaPedidos 42.0.0.0 64
  # Not of the family: never looked at.
  "$build/orbanta-escrever-pe" "$programas/Calculadora.exe" --texto "CompanyName=Ferramentas Livres" \
    --texto "ProductName=Calculadora" --texto "FileVersion=3.2.0.0"

  # The publisher's key pair; the service signs the records with it, the updater checks them.
  "$build/orbanta-assinar" chave "$demo/chaves" >/dev/null
}

amostra_servico() {
  local build=$1 demo=$2
  # The demo version service, with the default credentials (the same the updater uses).
  coproc AMOSTRA_SERVICO {
    exec "$build/orbanta-servico-versoes" --registros "$demo/registros" --pacotes "$demo/pacotes" \
      --chave-privada "$demo/chaves/orbanta-chave-privada"
  }
  AMOSTRA_PID=$AMOSTRA_SERVICO_PID
  read -r AMOSTRA_BASE <&"${AMOSTRA_SERVICO[0]}"
}
