#pragma once

// a × b / c with a 64-bit intermediate, rounded to the nearest integer (halves away from
// zero), as the Windows call of this name: −1 when c is 0 or the result does not fit an int.
int MulDiv(int AA, int AB, int AC);
