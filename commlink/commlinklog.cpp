/*
 * Defines the kav.commlink category and ThrottledLog; its first line always goes, then one per
 * period, naming how many were left out meanwhile.
 */
#include "commlinklog.h"

Q_LOGGING_CATEGORY(lcCommLink, "kav.commlink")

void ThrottledLog::Write(std::int64_t nowMs, const QString &line)
{
    if (m_written && nowMs - m_lastMs < m_periodMs) {
        ++m_leftOut;
        return;
    }
    if (m_leftOut > 0)
        qCDebug(lcCommLink).noquote() << QStringLiteral("%1 (%2 more like it left out)").arg(line).arg(m_leftOut);
    else
        qCDebug(lcCommLink).noquote() << line;
    m_written = true;
    m_lastMs = nowMs;
    m_leftOut = 0;
}
