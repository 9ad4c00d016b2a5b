#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace app {

namespace {

constexpr int kMessageSize = 4 + 2 + 4;  // guard, code, message

// The user at the other end of a local socket is this process's user.
bool SameUser(qintptr descriptor) {
    struct ucred peer {};
    socklen_t length = sizeof peer;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == geteuid();
}

}  // namespace

std::string SingleInstance::DefaultFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString base = runtime.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(runtime);
    return (base + QString("/vextrion-m412-%1").arg(geteuid())).toStdString();
}

namespace {

// A folder only this user may enter: a directory (not a link), owned by us, mode 0700.
bool PrivateFolder(const std::string& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == geteuid() && (info.st_mode & 07777) == 0700;
}

// Makes `folder` (mode 0700) or checks the one that is there before anything is changed in
// it. When it is not ours (someone else planted it, or a link), a fresh private folder beside
// it is used instead and `notice` says so.
std::string PrepareFolder(const std::string& folder, std::string& notice) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == geteuid()) {
            // Ours for sure (checked without following a link): the mode may be put right.
            if ((info.st_mode & 07777) != 0700) (void)::chmod(folder.c_str(), 0700);
            if (PrivateFolder(folder)) return folder;
        }
    }
    std::string fresh = folder + "-XXXXXX";
    if (::mkdtemp(fresh.data()) == nullptr) {
        notice = "The folder " + folder +
                 " is not this user's own and no private folder could be made: a second "
                 "start cannot reach this one.";
        return {};
    }
    notice = "The folder " + folder + " is not this user's own; using " + fresh +
             " instead (a second start will not find this instance).";
    return fresh;
}

}  // namespace

SingleInstance::SingleInstance(std::string folder) : folder_(PrepareFolder(folder, notice_)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lockFd_ >= 0) ::close(lockFd_);  // ends the lock
}

int SingleInstance::openLock() const {
    if (folder_.empty()) return -1;
    return ::open((folder_ + "/instance.lock").c_str(),
                  O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
}

bool SingleInstance::claim() {
    if (folder_.empty() || !PrivateFolder(folder_)) {
        if (notice_.empty()) notice_ = "The folder " + folder_ + " is no longer this user's own.";
        return true;  // run, but without a reachable instance channel (the notice says so)
    }
    // The lock is the kernel's (flock): it ends with its process, whatever the file holds, so
    // an empty or garbled file, a crash or a kill never leaves a lock behind.
    const int fd = openLock();
    if (fd < 0) {
        notice_ =
            "The lock file in " + folder_ + " cannot be opened (" + std::strerror(errno) + ").";
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;  // another instance runs
    }
    lockFd_ = fd;
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);

    const QString name = QString::fromStdString(folder_ + "/instance.socket");
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        notice_ = "This instance cannot be reached by a second start (" +
                  server_->errorString().toStdString() + ").";
        return true;  // still the only one, just unreachable
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
}

bool SingleInstance::othersHoldLock() const {
    const int fd = openLock();
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // releases it again when we had it
    return held;
}

void SingleInstance::serve() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!SameUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kMessageSize) return;
            QDataStream in(socket->read(kMessageSize));
            quint32 guard = 0;
            quint16 code = 0;
            qint32 message = 0;
            in >> guard >> code >> message;
            socket->disconnectFromServer();
            if (guard != kInstanceGuard) return;
            const bool closing = message == UM_CLOSEINSTANCE &&
                                 (code == kInstanceCode || code == kInstanceDeleteCode);
            const bool showing = message == UM_SHOWINSTANCE && code == kInstanceCode;
            if ((closing || showing) && onMessage) onMessage(message, code);
        });
    }
}

bool SingleInstance::send(int message, uint16_t code) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(folder_ + "/instance.socket"));
    if (!socket.waitForConnected(1000)) return false;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32{kInstanceGuard} << quint16{code} << qint32{message};
    socket.write(bytes);
    const bool written = socket.waitForBytesWritten(1000);
    socket.waitForDisconnected(200);
    return written;
}

bool SingleInstance::destroyRunning(bool deleteData, int waitMs) {
    if (folder_.empty() || !othersHoldLock()) return true;
    // The holder's pid, as it wrote it (read only to end it below; never trusted further).
    pid_t pid = 0;
    if (const int fd = openLock(); fd >= 0) {
        char text[32] = {};
        const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        ::close(fd);
        if (n > 0) pid = static_cast<pid_t>(std::strtol(text, nullptr, 10));
    }
    (void)send(UM_CLOSEINSTANCE, deleteData ? kInstanceDeleteCode : kInstanceCode);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs) {
        if (!othersHoldLock()) return true;
        QThread::msleep(20);
    }
    // Still there after the wait: end it (kill only reaches a process of this user).
    if (pid > 0 && ::kill(pid, SIGTERM) == 0) QThread::msleep(200);
    return !othersHoldLock();
}

}  // namespace app
