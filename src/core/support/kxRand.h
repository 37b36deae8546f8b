// Random numbers over the system generator (rand); r stands for rand() * 2^-31, in [0, 1).
// All functions share the system generator and never fail.
#pragma once

// Seeds the system generator with rand() * time(null) as a 32-bit product; returns nothing.
void kxRand_init();

// rand(); never fails.
int kxRand_randInt();

// The integer part of r * max: 0 <= result < max for a positive max; never fails.
int kxRand_randIntMax(int max);

// min(a, b) + the integer part of r * (|a - b| + 1): both bounds included, in either order.
int kxRand_randIntMinMax(int a, int b);

// r; never fails.
double kxRand_randFloat();

// x * r; never fails.
double kxRand_randFloatMax(double x);

// |b - a| * r + min(a, b); never fails.
double kxRand_randFloatMinMax(double a, double b);
