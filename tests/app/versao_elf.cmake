# The test program carries a version block of its own, so reading the version of a native
# executable is checked on a file the linker really made.
orbanta_versao_elf(${TESTE_ALVO} "Vardeon Sistemas Ltda." TesteVersaoElf "7.3.0.0")
