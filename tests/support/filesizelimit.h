#ifndef KAVTEST_FILESIZELIMIT_H
#define KAVTEST_FILESIZELIMIT_H

#include <sys/resource.h>

// While it lives, no file of this process grows past `bytes` bytes (a full disk, as far as a
// writer can tell): a write beyond it is cut short instead of raising SIGXFSZ. Works for root
// too, for whom a read-only folder is no obstacle. Undone, limit and signal, when it ends.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes = 16);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit is in force.
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

#endif // KAVTEST_FILESIZELIMIT_H
