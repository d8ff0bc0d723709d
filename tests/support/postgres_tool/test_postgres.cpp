// The scores tests' PostgreSQL for script tests: starts one (as the scores tests do), prints
// its connection string on a line of its own, and stops and removes it when its input ends.
// Usage: senvaro-test-postgres DATABASE
#include <cstdio>
#include <iostream>
#include <string>

#include "support/scores/postgres_server.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: senvaro-test-postgres DATABASE\n");
        return 2;
    }
    if (PostgresServer::binaries().empty()) {
        std::printf("skip: PostgreSQL is not installed\n");
        return 77;
    }
    PostgresServer server;
    std::string why;
    if (!server.start(argv[1], why)) {
        std::printf("error: %s\n", why.c_str());
        return 1;
    }
    std::printf("url: %s\n", server.url().c_str());
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    server.stop();
    return 0;
}
