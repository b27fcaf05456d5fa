#pragma once

namespace Quorvandel {

// Makes every write past `bytes` fail for as long as the object lives, the way a full disk does
// (on POSIX systems; elsewhere `active()` is false and the test is skipped).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    long m_previous = 0;
};

} // namespace Quorvandel
