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
    // Writes the pending bytes, then c unless it is end-of-file; end-of-file on a failed write.
    int_type overflow(int_type c) override;
    // Refills the get area with up to size bytes; end-of-file at the end or on a read error.
    int_type underflow() override;
    // Moves the file position (pending output is written first); the unread input is dropped.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    // Writes the pending bytes: 0, or -1 on failure.
    int sync() override;

private:
    char* buffer_;
    int size_;
    PHYSFS_File* file_;
};

// Owns the handle and closes it when destroyed.
class base_fstream {
public:
    // Takes the handle over.
    explicit base_fstream(PHYSFS_File* file) : file(file) {}
    // Closes the handle if it is still open.
    virtual ~base_fstream();
    base_fstream(const base_fstream&) = delete;
    base_fstream& operator=(const base_fstream&) = delete;

protected:
    PHYSFS_File* file;
};

// Reads a file of the search path. Throws std::invalid_argument "file not found: <path>".
class ifstream : public base_fstream, public std::istream {
public:
    // Opens the file for reading.
    explicit ifstream(const std::string& path);
    // Drops the buffer, then the handle closes.
    ~ifstream() override;

private:
    fbuf* buf_;
};

// Writes a file of the write directory. Throws std::invalid_argument "file not found: <path>".
class ofstream : public base_fstream, public std::ostream {
public:
    // Opens the file with the mode's PhysicsFS call.
    explicit ofstream(const std::string& path, OpenMode mode = Truncate);
    // Writes out what is pending, then the handle closes.
    ~ofstream() override;
    // Writes out pending output and closes the file; false when the stream had failed,
    // or the last write or the close failed. Later calls return false.
    bool close();

private:
    fbuf* buf_;
};

}  // namespace PhysFS
