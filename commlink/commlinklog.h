#ifndef COMMLINKLOG_H
#define COMMLINKLOG_H

#include <QLoggingCategory>
#include <QString>

#include <cstdint>

Q_DECLARE_LOGGING_CATEGORY(lcCommLink)

// A line that a hostile or broken peer could make the library write thousands of times a
// second: written at most once a second, with how many were left out since.
class ThrottledLog
{
public:
    explicit ThrottledLog(int periodMs = 1000) : m_periodMs(periodMs) {}
    // Writes `line` (and the count of lines left out before it) when a period has passed since
    // the last one written; otherwise only counts it.
    void Write(std::int64_t nowMs, const QString &line);

private:
    int m_periodMs;
    bool m_written = false;
    std::int64_t m_lastMs = 0;
    int m_leftOut = 0;
};

#endif // COMMLINKLOG_H
