/*
 * Carries the retry loops around read(2), write(2) and pwrite(2): both writers pass their own call
 * to one shared template, and ReadFully gets its EINTR retry from ReadSome.
 */
#include "posixfile.h"

#include <cerrno>

namespace {

// Writes all `n` bytes through `write(p, n, written so far)`, which writes some of them as
// write(2) does.
template <typename Write> bool WriteEverything(const char* p, size_t n, Write write) {
    off_t written = 0;
    while (n > 0) {
        const ssize_t done = write(p, n, written);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A return of 0 sets no errno, and callers turn errno into the reason shown.
            if (done == 0)
                errno = EIO;
            return false;
        }
        // If 4 of 10 bytes went out, the next call gets p + 4, n = 6 and written = 4.
        p += done;
        n -= static_cast<size_t>(done);
        written += done;
    }
    return true;
}

} // namespace

ssize_t ReadSome(int fd, char* p, size_t n) {
    ssize_t got = 0;
    do {
        got = ::read(fd, p, n);
    } while (got < 0 && errno == EINTR);
    return got;
}

size_t ReadFully(int fd, char* p, size_t n) {
    size_t got = 0;
    while (got < n) {
        const ssize_t part = ReadSome(fd, p + got, n - got);
        // Bytes read before an error still count.
        if (part <= 0)
            break;
        got += static_cast<size_t>(part);
    }
    return got;
}

bool WriteFully(int fd, const char* p, size_t n) {
    return WriteEverything(p, n,
                           [fd](const char* q, size_t m, off_t) { return ::write(fd, q, m); });
}

bool WriteFullyAt(int fd, const char* p, size_t n, off_t offset) {
    return WriteEverything(p, n, [fd, offset](const char* q, size_t m, off_t written) {
        // pwrite moves no file position, so `written` must advance the offset.
        return ::pwrite(fd, q, m, offset + written);
    });
}
