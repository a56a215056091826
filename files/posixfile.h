// Small helpers for reading and writing files with the system's own calls, where Qt's file
// classes would block on a FIFO or hide why a write failed.
#pragma once

#include <QString>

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

// True when nothing is at the path yet, or a regular file (through links, as writing follows
// them): what a picture may be written to. A FIFO would hold the writer, and a device or a
// folder would be replaced by the file renamed over it.
bool IsRegularOrAbsent(const QString& path);

// Why a file call failed with the errno value, as the user is told it: "磁盘已满", "文件名过长"...
QString FileErrorReason(int error);
