/*
 * Hands the command line to the test registry, whose result is the exit code.
 */
#include "TestRegistry.h"

int main(int argc, char *argv[])
{
    return TestRegistry::Run(argc, argv);
}
