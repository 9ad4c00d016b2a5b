#include "app/SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <csignal>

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

SingleInstance::SingleInstance(std::string folder) : folder_(std::move(folder)) {
    QDir().mkpath(QString::fromStdString(folder_));
    ::chmod(folder_.c_str(), 0700);  // only this user reaches the lock and the socket
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(folder_ + "/instance.lock"));
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
    if (lock_) lock_->unlock();
}

bool SingleInstance::claim() {
    struct stat info {};
    if (::lstat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return false;  // someone else's folder: do not trust it
    if (!lock_->tryLock(0)) return false;
    const QString name = QString::fromStdString(folder_ + "/instance.socket");
    QLocalServer::removeServer(name);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) return true;  // still the only one, just unreachable
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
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
    qint64 pid = 0;
    QString host;
    QString application;
    const bool known = lock_->getLockInfo(&pid, &host, &application);
    (void)send(UM_CLOSEINSTANCE, deleteData ? kInstanceDeleteCode : kInstanceCode);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < waitMs) {
        if (lock_->tryLock(0)) {
            lock_->unlock();
            return true;
        }
        QThread::msleep(20);
    }
    // Still there after the wait: end it, but only a process of this user holding our lock.
    if (known && pid > 0 && ::kill(static_cast<pid_t>(pid), SIGTERM) == 0) QThread::msleep(200);
    return lock_->tryLock(0) ? (lock_->unlock(), true) : false;
}

}  // namespace app
