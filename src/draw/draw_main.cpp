/*
 * Hands the command line to runDraw and turns an exception that escapes it into a message and exit
 * code 1.
 */
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "draw/draw_runner.h"
#include "platform/standard_streams.h"

int main(int argc, char** argv) {
    quillabee::host::openClosedStandardStreams();
    try {
        // With an argc of 0 there is no program name to skip, so the range stays empty.
        std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
        return quillabee::draw::runDraw(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "quillabee-draw: " << error.what() << '\n';
        return 1;
    }
}
