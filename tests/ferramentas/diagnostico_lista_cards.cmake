# The "lista-cards" command is driven on a private X server through XTest (the test kit).
add_dependencies(${TESTE_ALVO} orbanta-diagnostico)
