// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Program.h"

// Hands the command line to Program::Main and returns its result.
int main(int argc, char** argv)
{
    return Orvel_2_5::Program::Main(argc, argv);
}
