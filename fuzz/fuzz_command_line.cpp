// Fuzzes the command-line parser: the input's NUL bytes split it into arguments. Any line gives
// a start, a text to print or one problem, and a started game only ever sees a language it has,
// a port in range, an input delay in range and at most one of hosting and joining.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"senvaro"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const CommandLine options = parseCommandLine(static_cast<int>(words.size()), argv.data());
    if ((options.action == CommandLineAction::Error) == options.problem.empty()) std::abort();
    if (options.action != CommandLineAction::Error && !options.language.empty() &&
        options.language != "eng" && options.language != "ger") {
        std::abort();
    }
    if (options.action != CommandLineAction::Error &&
        ((options.hostPort && (*options.hostPort < 1 || *options.hostPort > 65535)) ||
         (options.inputDelay && (*options.inputDelay < 0 || *options.inputDelay > 4)) ||
         (options.hostPort && !options.joinHost.empty()) || options.joinPort < 1 ||
         options.joinPort > 65535)) {
        std::abort();
    }
    return 0;
}
