/*
 * Registers a version command that prints one fixed line and returns 0.
 */
#include <ostream>

#include "cli/cli.h"

namespace {
tw::cli::Registrar reg{{"version", "version                      打印版本号",
                        [](const tw::cli::Args&, std::ostream& out, std::ostream&) {
                          out << "tilwick-cli 0.1.0\n";
                          return 0;
                        }}};
}
