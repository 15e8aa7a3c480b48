// What the drawing commands of orbanta-diagnostico share: the engine start-up and the PNG.
#pragma once
#include <string>

#include "plataforma/motor/FuncoesMotor.h"

class TBitmap32;

// Starts the graphics engine from the tool's own resources, as the updater does; when it
// cannot be loaded, says so on stderr and answers null.
const TFuncoesMotor* PrepararMotorDoComando();
// Writes the picture to the file and prints its name; exit status 0, or 1 (with the message)
// when the file cannot be written.
int GravarPngDoComando(const TFuncoesMotor& AMotor, const TBitmap32& AB, const std::string& AArquivo);
