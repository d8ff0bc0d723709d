// Standard streams over PhysicsFS file handles, for reading and writing text files.
#pragma once

#include <physfs.h>

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

namespace PhysFS {

// Bytes moved per PhysicsFS call.
constexpr int STREAM_BUFFER_SIZE = 2048;

// How an output stream opens its file.
enum OpenMode {
    ReadOnly = 0,  // PHYSFS_openRead
    Truncate = 1,  // PHYSFS_openWrite: create or truncate in the write directory
    Append = 2,    // PHYSFS_openAppend
};

// Stream buffer over a handle it does not own; one array is the get area and the put area.
class fbuf : public std::streambuf {
public:
    // A buffer of size bytes over the handle: nothing to read yet, the whole array free to write.
    fbuf(PHYSFS_File* file, int size);
    // Writes out pending output.
    ~fbuf() override;
    fbuf(const fbuf&) = delete;
    fbuf& operator=(const fbuf&) = delete;

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    int sync() override;

private:
    char* buffer_;
    int size_;
    PHYSFS_File* file_;
};

// Owns the handle and closes it when destroyed.
class base_fstream {
public:
    explicit base_fstream(PHYSFS_File* file) : file(file) {}
    virtual ~base_fstream();
    base_fstream(const base_fstream&) = delete;
    base_fstream& operator=(const base_fstream&) = delete;

protected:
    PHYSFS_File* file;
};

// Reads a file of the search path. Throws std::invalid_argument "file not found: <path>".
class ifstream : public base_fstream, public std::istream {
public:
    explicit ifstream(const std::string& path);
    ~ifstream() override;

private:
    fbuf* buf_;
};

// Writes a file of the write directory. Throws std::invalid_argument "file not found: <path>".
class ofstream : public base_fstream, public std::ostream {
public:
    explicit ofstream(const std::string& path, OpenMode mode = Truncate);
    ~ofstream() override;
    // Writes out pending output and closes the file; false when the stream had failed,
    // or the last write or the close failed. Later calls return false.
    bool close();

private:
    fbuf* buf_;
};

}  // namespace PhysFS
