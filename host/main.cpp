/*
 * Program entry: passes the arguments to KavConsole::Run and returns its exit code.
 */
#include "consolemain.h"

int main(int argc, char *argv[])
{
    return KavConsole::Run(argc, argv);
}
