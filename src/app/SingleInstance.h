#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace app {

// Messages between instances of the program, with the guard and codes every build shares.
constexpr uint32_t kInstanceGuard = 0x4D343132;  // "M412"
constexpr uint16_t kInstanceCode = 0x7341;
constexpr uint16_t kInstanceDeleteCode = 0x7342;
constexpr int UM_CLOSEINSTANCE = 0x400 + 111;
constexpr int UM_SHOWINSTANCE = 0x400 + 113;

// Makes sure one instance runs per user: a lock file and a local socket in a folder only the
// user can enter. The first instance serves the socket; a later one hands its request over and
// ends. A message is taken only from a peer of the same user and with the right guard and code.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket: made with mode 0700, or checked to be this
    // user's own before anything in it is touched (else a fresh private folder is used).
    explicit SingleInstance(std::string folder);
    ~SingleInstance() override;

    // True when this is the only instance (it now serves the socket); false when another one
    // holds the lock. A lock whose holder died is never in the way.
    [[nodiscard]] bool claim();
    // Why this instance cannot be reached or used its folder as it did; empty when all is well.
    [[nodiscard]] const std::string& notice() const { return notice_; }
    [[nodiscard]] const std::string& folder() const { return folder_; }
    // Asks the running instance to show its window, or to end (deleting the user data when
    // `deleteData`). Returns whether it was reached.
    [[nodiscard]] bool send(int message, uint16_t code);
    // "Destroy": asks the running instance to end and waits up to `waitMs` for it; when it is
    // still there it is terminated. True when no other instance is left.
    [[nodiscard]] bool destroyRunning(bool deleteData, int waitMs);

    // (message, code) of every valid request that arrives.
    std::function<void(int message, uint16_t code)> onMessage;

    [[nodiscard]] static std::string DefaultFolder();

private:
    void serve();
    [[nodiscard]] int openLock() const;
    [[nodiscard]] bool othersHoldLock() const;

    std::string notice_;
    std::string folder_;
    int lockFd_ = -1;  // held with flock while this is the running instance
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace app
