// vetkit_default_main.cpp - the main of a test program made only of VETKIT_TEST tests: the
// listlab::vetkit_main library, which such a program links instead of writing a main.
#include "vetkit.h"

int main(int argc, char** argv) {
    return vetkit_main(argc, argv);
}
