// senvaro-scores: the world highscores service.
#include <pthread.h>
#include <csignal>
#include <cstdio>
#include <thread>

#include "scores_service.h"
#include "senvaro_version.h"
#include "service_config.h"
#include "verifier.h"

// Reads the settings, prepares the verifier and the database, then answers HTTP requests until
// SIGTERM or SIGINT. The service keeps a reference to the store, so the store is declared first
// and outlives it. Bad arguments give exit code 2 and a failed start gives 1, with the reason on
// stderr.
int main(int argc, char** argv) {
    ServiceConfig config;
    std::string why;
    if (!readServiceConfig(std::vector<std::string>(argv + 1, argv + argc), config, why)) {
        std::fprintf(stderr, "senvaro-scores: %s\n%s", why.c_str(), serviceUsage().c_str());
        return 2;
    }
    if (config.help) {
        std::printf("%s", serviceUsage().c_str());
        return 0;
    }
    if (config.version) {
        std::printf("senvaro-scores %s\n", SENVARO_VERSION);
        return 0;
    }
    std::string host;
    int port = 0;
    splitListenAddress(config.listen, host, port);

    // The signals go to the watcher thread alone, which ends the service.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    // A thread inherits the mask of the one that starts it, so this must come before any is
    // started; a thread without it could take the signal and end the process at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    if (!initVerifier(config.data, why)) {
        std::fprintf(stderr, "senvaro-scores: %s\n", why.c_str());
        return 1;
    }
    ScoreStore store(config.database);
    if (!store.migrate(why)) {
        std::fprintf(stderr, "senvaro-scores: the database schema cannot be brought up to date: %s\n",
                     why.c_str());
        return 1;
    }
    ScoresService service(store, config.options);
    if (!service.bind(host, port, why)) {
        std::fprintf(stderr, "senvaro-scores: %s\n", why.c_str());
        return 1;
    }
    std::printf("senvaro-scores %s: listening on %s:%d, game data %s (%s)\n", SENVARO_VERSION, host.c_str(),
                service.port(), config.data.c_str(), verifierOrigin().dataChecksum.c_str());
    std::fflush(stdout);
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&signals, &signal);
        service.stop();
    });
    service.run();
    // When run() ends without a signal the watcher still sits in sigwait, and join() would hang;
    // this SIGTERM frees it.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    closeVerifier();
    return 0;
}
