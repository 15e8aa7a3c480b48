/*
 * Reads received HTTP headers: a case-insensitive lookup on a finished answer, and the parser that
 * turns one raw header line into a name and a trimmed value.
 */
#include "plataforma/ClienteHttp.h"
#include "plataforma/CabecalhoHttp.h"

#include "plataforma/Texto.h"

std::string TRespostaHttp::Cabecalho(const std::string& ANome) const {
  // A linear scan that returns the first match, so a repeated header yields only its first value.
  for (const auto& c : Cabecalhos)
    if (TTexto::IguaisSemCaixa(c.Nome, ANome)) return c.Valor;
  return {};
}

std::optional<TCabecalhoHttp> CabecalhoDaLinha(const std::string& ALinha) {
  const std::size_t doisPontos = ALinha.find(':');
  // A leading colon means no name. Lines starting with "HTTP/" (compared with case) are rejected
  // even when they contain a colon.
  if (doisPontos == std::string::npos || doisPontos == 0 || ALinha.compare(0, 5, "HTTP/") == 0) return std::nullopt;
  std::string valor = ALinha.substr(doisPontos + 1);
  const std::size_t inicio = valor.find_first_not_of(" \t");
  // For example, "Content-Length:  42 \t" gives the value "42", and an all-blank value becomes
  // empty. The name is kept exactly as sent, untrimmed.
  valor = inicio == std::string::npos ? std::string() : valor.substr(inicio);
  while (!valor.empty() && (valor.back() == ' ' || valor.back() == '\t')) valor.pop_back();
  return TCabecalhoHttp{ALinha.substr(0, doisPontos), std::move(valor)};
}
