#!/usr/bin/env bash
# TLS servers on the Linux side of the loopback for the Windows build's HTTP client tests,
# which run under Wine and reach them through WinHTTP. A throwaway certificate authority is
# made at each start; the tests add it to the user's root store for their own run.
#   servidores-tls.sh iniciar PASTA   writes PASTA/ac.pem, PASTA/dados.bin (the body of
#                                     /d.bin) and PASTA/servidores.txt (one "nome porta"
#                                     line per server) and leaves the servers
#                                     running; when openssl is missing, PASTA/falta says so
#   servidores-tls.sh parar PASTA     stops them
# The servers (openssl s_server -HTTP, serving PASTA/www) and what they show:
#   confiavel    a chain from the authority, for the name "localhost"
#   autoassinado a certificate for "localhost" that no authority vouches for
#   tls11        the trusted chain, but TLS 1.1 at most
set -euo pipefail
acao=${1:?uso: servidores-tls.sh iniciar|parar PASTA}
PASTA=${2:?uso: servidores-tls.sh iniciar|parar PASTA}

parar() {
  [ -f "$PASTA/pids" ] || return 0
  local pid
  while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$PASTA/pids"
  rm -f "$PASTA/pids"
}

if [ "$acao" = parar ]; then
  parar
  exit 0
fi
[ "$acao" = iniciar ] || { echo "ação desconhecida: $acao" >&2; exit 2; }

parar
rm -rf "$PASTA"
mkdir -p "$PASTA/www"
# The tests find the reason here and skip, or fail under CI=true.
if ! command -v openssl >/dev/null 2>&1; then
  echo "openssl não está instalado" >"$PASTA/falta"
  exit 0
fi
cd "$PASTA"
# s_server -HTTP sends the file as the whole answer: its length is announced, so the client
# knows where the body ends without waiting for the connection to close.
head -c 1000 /dev/urandom >dados.bin
{
  printf 'HTTP/1.0 200 ok\r\nContent-Type: application/octet-stream\r\nContent-Length: 1000\r\n'
  printf 'Connection: close\r\n\r\n'
  cat dados.bin
} >www/d.bin

curva=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
openssl req -x509 "${curva[@]}" -days 2 -subj "/CN=Orbanta AC de teste" -keyout ac-chave.pem -out ac.pem \
  -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req "${curva[@]}" -subj /CN=localhost -keyout chave.pem -out pedido.pem 2>/dev/null
printf '%s\n' "subjectAltName=DNS:localhost" "extendedKeyUsage=serverAuth" \
  "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" >extensoes.cnf
openssl x509 -req -in pedido.pem -CA ac.pem -CAkey ac-chave.pem -CAcreateserial -days 2 \
  -extfile extensoes.cnf -out cert.pem 2>/dev/null
openssl req -x509 "${curva[@]}" -days 2 -subj /CN=localhost -addext subjectAltName=DNS:localhost \
  -keyout auto-chave.pem -out auto.pem 2>/dev/null

# servidor NOME OPCOES...: port 0 lets the system choose; s_server prints the one it got. Its
# output goes to a file, so that ctest does not wait on a pipe the server holds open.
servidor() {
  local nome=$1
  shift
  (cd www && exec setsid openssl s_server -HTTP -accept 0 -naccept 1000 "$@" </dev/null >"../$nome.log" 2>&1) &
  echo $! >>pids
}
servidor confiavel -cert ../cert.pem -key ../chave.pem
servidor autoassinado -cert ../auto.pem -key ../auto-chave.pem
# OpenSSL's own floor is TLS 1.2 at its default security level: level 0 lets 1.1 be offered.
servidor tls11 -cert ../cert.pem -key ../chave.pem -no_tls1_2 -no_tls1_3 -cipher 'DEFAULT:@SECLEVEL=0'

: >servidores.txt.novo
for nome in confiavel autoassinado tls11; do
  porta=""
  for _ in $(seq 1 100); do
    porta=$(sed -n 's/^ACCEPT .*:\([0-9]*\)$/\1/p' "$nome.log" 2>/dev/null | head -n1)
    [ -n "$porta" ] && break
    sleep 0.1
  done
  [ -n "$porta" ] || { echo "o servidor $nome não começou:" >&2; cat "$nome.log" >&2; parar; exit 1; }
  echo "$nome $porta" >>servidores.txt.novo
done
mv servidores.txt.novo servidores.txt
