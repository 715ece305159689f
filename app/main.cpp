/*
 * Hands the arguments to AppStart::Main and returns its result as the exit code.
 */
#include "app/AppStart.h"

int main(int argc, char** argv)
{
    return AppStart::Main(argc, argv);
}
