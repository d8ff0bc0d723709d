// Collects standard output through GoogleTest's capture (it redirects the file descriptor,
// so printf and std::cout are both seen).
#include "support/stdout_capture.h"

#include <gtest/gtest.h>

#include <cstdio>

StdoutCapture::StdoutCapture() {
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
}

StdoutCapture::~StdoutCapture() {
    if (active_) take();
}

std::string StdoutCapture::take() {
    if (!active_) return std::string();
    active_ = false;
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}
