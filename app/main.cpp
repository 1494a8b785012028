/*
 * Passes everything after the program name, with the standard streams, to app::runMain.
 */
#include "app/App.h"

#include <iostream>

int main(int argc, char** argv) {
    return app::runMain(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
