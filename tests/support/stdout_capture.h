// Collects what the code under test prints on standard output (the diagnostic lines).
#pragma once

#include <string>

class StdoutCapture {
public:
    // Starts capturing.
    StdoutCapture();
    // Stops capturing if take() was not called.
    ~StdoutCapture();
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Stops capturing and returns everything printed since the start.
    std::string take();

private:
    bool active_ = true;
};
