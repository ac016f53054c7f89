/*
 * Hands the arguments after the program name to run and returns its exit code.
 */
#include <iostream>

#include "cli/cli.h"

int main(int argc, char** argv) {
  tw::cli::Args args(argv + 1, argv + argc);
  return tw::cli::run(args, std::cout, std::cerr);
}
