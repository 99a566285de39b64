/*
 * Hands the command line to app::Program::Main and returns its result.
 */
#include "app/Program.h"

int main(int argc, char** argv) {
    return app::Program::Main(argc, argv);
}
