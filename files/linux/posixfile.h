// Small helpers for reading and writing files with the system's own calls, where Qt's file
// classes would block on a FIFO or hide why a write failed: the one set of loops that go on
// after a signal (EINTR) and after a short read or write, for every system call of the file
// layer's Linux path.
#pragma once

#include <cstddef>

#include <sys/types.h>
#include <unistd.h>

// An open file descriptor, closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Gives the descriptor up without closing it.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// One read(2) of at most `n` bytes, tried again when a signal interrupts it: the bytes read, 0
// at the end, -1 with errno set on an error.
ssize_t ReadSome(int fd, char* p, size_t n);
// Reads until `n` bytes are in, the file ends or a read fails: the bytes read (fewer than `n`
// at the end, or on an error with errno set).
size_t ReadFully(int fd, char* p, size_t n);
// Writes all `n` bytes at the file's position; false with errno set when a write fails (EIO for
// a write that wrote nothing).
bool WriteFully(int fd, const char* p, size_t n);
// The same at `offset`, leaving the file's position alone.
bool WriteFullyAt(int fd, const char* p, size_t n, off_t offset);
