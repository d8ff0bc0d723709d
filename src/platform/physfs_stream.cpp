// Standard streams over PhysicsFS file handles.
#include "platform/physfs_stream.h"

#include <stdexcept>

namespace PhysFS {

fbuf::fbuf(PHYSFS_File* file, int size) : buffer_(new char[size]), size_(size), file_(file) {
    // All three get pointers start at the end of the array, so the first read finds nothing and
    // calls underflow.
    setg(buffer_, buffer_ + size_, buffer_ + size_);
    setp(buffer_, buffer_ + size_);
}

fbuf::~fbuf() {
    // The result is dropped here; ofstream::close is the way to learn that the last write failed.
    overflow(traits_type::eof());
    delete[] buffer_;
}

fbuf::int_type fbuf::underflow() {
    if (PHYSFS_eof(file_)) return traits_type::eof();
    const PHYSFS_sint64 got = PHYSFS_readBytes(file_, buffer_, static_cast<PHYSFS_uint64>(size_));
    // PhysicsFS reports an error as -1: that ends the input just like the end of the file.
    if (got <= 0) return traits_type::eof();
    // The get area covers just the bytes that arrived: a 5000-byte file can come as 2048, 2048 and
    // 904.
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

fbuf::int_type fbuf::overflow(int_type c) {
    const std::ptrdiff_t pending = pptr() - pbase();
    // With nothing pending the file is not touched, so a stream used for reading can sync, seek
    // and be destroyed without a write call on its handle.
    if (pending == 0 && traits_type::eq_int_type(c, traits_type::eof())) return 0;
    if (pending > 0) {
        // All pending bytes go as one object: anything short of all of them is a failure.
        const PHYSFS_sint64 written = PHYSFS_writeBytes(file_, pbase(), static_cast<PHYSFS_uint64>(pending));
        if (written != pending) return traits_type::eof();
    }
    setp(buffer_, buffer_ + size_);
    if (traits_type::eq_int_type(c, traits_type::eof())) return 0;
    const char byte = traits_type::to_char_type(c);
    // The extra character goes straight to the file as a single byte and is not stored in the
    // emptied put area.
    if (PHYSFS_writeBytes(file_, &byte, 1) != 1) return traits_type::eof();
    return 0;
}

int fbuf::sync() {
    return traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
}

fbuf::pos_type fbuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                             std::ios_base::openmode which) {
    // Pending output goes to the file before the position moves.
    if (sync() != 0) return pos_type(off_type(-1));
    PHYSFS_sint64 target = 0;
    switch (direction) {
        case std::ios_base::beg:
            target = offset;
            break;
        case std::ios_base::cur:
            // PhysicsFS stands after the whole buffered block, so the unread part is subtracted.
            // With 2048 bytes loaded and 100 consumed, an offset of 0 gives 2048 - 1948 = 100.
            target = PHYSFS_tell(file_) + offset - (egptr() - gptr());
            break;
        case std::ios_base::end:
            target = PHYSFS_fileLength(file_) + offset;
            break;
        default:
            return pos_type(off_type(-1));
    }
    if (target < 0 || !PHYSFS_seek(file_, static_cast<PHYSFS_uint64>(target))) return pos_type(off_type(-1));
    // Emptying the get area makes the next read refill from the new position instead of serving
    // old bytes.
    if (which & std::ios_base::in) setg(buffer_, buffer_ + size_, buffer_ + size_);
    return pos_type(off_type(PHYSFS_tell(file_)));
}

fbuf::pos_type fbuf::seekpos(pos_type position, std::ios_base::openmode which) {
    if (sync() != 0) return pos_type(off_type(-1));
    const off_type target = off_type(position);
    if (target < 0 || !PHYSFS_seek(file_, static_cast<PHYSFS_uint64>(target))) return pos_type(off_type(-1));
    if (which & std::ios_base::in) setg(buffer_, buffer_ + size_, buffer_ + size_);
    return pos_type(off_type(PHYSFS_tell(file_)));
}

base_fstream::~base_fstream() {
    // The derived destructors delete their buffer before this runs, so its last write still finds
    // the handle open. After ofstream::close the handle is null and nothing is left to close.
    if (file) PHYSFS_close(file);
}

namespace {

PHYSFS_File* openRead(const std::string& path) {
    PHYSFS_File* file = PHYSFS_openRead(path.c_str());
    if (!file) throw std::invalid_argument("file not found: " + path);
    return file;
}

PHYSFS_File* openWith(const std::string& path, OpenMode mode) {
    PHYSFS_File* file = nullptr;
    switch (mode) {
        case ReadOnly:
            file = PHYSFS_openRead(path.c_str());
            break;
        case Truncate:
            file = PHYSFS_openWrite(path.c_str());
            break;
        case Append:
            file = PHYSFS_openAppend(path.c_str());
            break;
    }
    // A mode outside the three cases also leaves the handle null and ends here.
    if (!file) throw std::invalid_argument("file not found: " + path);
    return file;
}

}  // namespace

ifstream::ifstream(const std::string& path)
    : base_fstream(openRead(path)), std::istream(nullptr), buf_(new fbuf(file, STREAM_BUFFER_SIZE)) {
    // The stream base is built with a null buffer because buf_ does not exist yet; init attaches
    // it and clears the error state. The handle base comes first in the base list, so the file is
    // open before the buffer is made.
    init(buf_);
}

ifstream::~ifstream() { delete buf_; }

ofstream::ofstream(const std::string& path, OpenMode mode)
    : base_fstream(openWith(path, mode)), std::ostream(nullptr), buf_(new fbuf(file, STREAM_BUFFER_SIZE)) {
    init(buf_);
}

ofstream::~ofstream() { delete buf_; }

bool ofstream::close() {
    if (!file) return false;
    // The state is taken first, because rdbuf(nullptr) below sets badbit.
    bool ok = good();
    // The flush needs both the buffer and the open handle, so it precedes the delete and the
    // close.
    if (buf_->pubsync() != 0) ok = false;
    rdbuf(nullptr);
    delete buf_;
    buf_ = nullptr;
    if (!PHYSFS_close(file)) ok = false;
    file = nullptr;
    return ok;
}

}  // namespace PhysFS
