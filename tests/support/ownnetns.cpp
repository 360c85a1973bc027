/*
 * Moves the process into a fresh network namespace, directly or, when that is refused, together
 * with a new user namespace that maps the caller to root inside it, then sets loopback up through
 * ioctl. isolateNetwork reports a failure and hands over to the network guard either way.
 */
#include "ownnetns.h"

#include <QProcess>

#include "netguard.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kavtest {
namespace {

bool writeFile(const char *path, const QByteArray &text)
{
    const int fd = ::open(path, O_WRONLY);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    ::close(fd);
    return ok;
}

QString bringLoopbackUp()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0)
        return QStringLiteral("socket: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    // The memset leaves the name NUL-terminated, since at most IFNAMSIZ - 1 bytes are copied.
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    QString problem;
    // The current flags are read first so that only IFF_UP is added and every other flag is kept.
    if (::ioctl(s, SIOCGIFFLAGS, &ifr) != 0) {
        problem = QStringLiteral("SIOCGIFFLAGS lo failed");
    } else {
        ifr.ifr_flags |= IFF_UP;
        if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0)
            problem = QStringLiteral("cannot bring lo up");
    }
    ::close(s);
    return problem;
}

} // namespace

QString enterOwnNetworkNamespace()
{
    if (::unshare(CLONE_NEWNET) != 0) {
        // Not root: a user namespace of our own may still allow it.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
            return QStringLiteral("unshare: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        // setgroups must be denied before gid_map can be written without privilege; each map "0
        // <id> 1" makes the caller root inside the namespace, which gives the right to set
        // loopback up.
        writeFile("/proc/self/setgroups", "deny");
        writeFile("/proc/self/uid_map", QByteArray::number(uid).prepend("0 ").append(" 1"));
        writeFile("/proc/self/gid_map", QByteArray::number(gid).prepend("0 ").append(" 1"));
    }
    return bringLoopbackUp();
}

void isolateNetwork()
{
    const QString why = enterOwnNetworkNamespace();
    if (!why.isEmpty())
        std::fprintf(stderr, "no network namespace of its own (%s); staying in the harness's\n", qPrintable(why));
    requireIsolatedNetwork();
}

bool addLoopbackAddress(const QString &cidr)
{
    // True only when ip started and exited with status 0.
    return QProcess::execute(QStringLiteral("ip"), {QStringLiteral("addr"), QStringLiteral("add"), cidr,
                                                    QStringLiteral("dev"), QStringLiteral("lo")}) == 0;
}

} // namespace kavtest
