// Fuzzing sandbox: a private folder mounted as PhysicsFS's search path and write directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Starts PhysicsFS over a fresh temporary folder once per process and silences the game's
// diagnostics (they would drown the fuzzer's own output). Safe to call more than once.
void startFuzzSandbox();
// Writes the input as the file `name` inside the sandbox folder, replacing what was there.
void putSandboxFile(const std::string& name, const std::uint8_t* data, std::size_t size);
// Removes the file from the sandbox folder when it exists.
void removeSandboxFile(const std::string& name);
// Opens a software renderer on an off-screen surface as gRenderer (for texture loaders).
void startSandboxRenderer();
