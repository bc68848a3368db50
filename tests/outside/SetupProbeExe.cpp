// A local server's registration switches, for the setup tests: /RegServer
// and /UnregServer end with 0, anything else with 3.
#include <cstring>
#include "tests/outside/SetupProbe.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "/RegServer") == 0) return RecordProbe("exe", true) ? 0 : 1;
    if (argc == 2 && std::strcmp(argv[1], "/UnregServer") == 0) return RecordProbe("exe", false) ? 0 : 1;
    return 3;
}
