// registry_sweep.cpp - the driver's suites, reached as the driver reaches them, with vetkit_main
// as the whole main, so that its options (the refusal sweep) can be given to them.
#include "test_registry.h"
#include "vetkit.h"

int main(int argc, char** argv) {
    add_registered_suites();
    return vetkit_main(argc, argv);
}
