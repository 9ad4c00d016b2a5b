#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;
class QLockFile;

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
    // `folder` holds the lock and the socket (created with mode 0700).
    explicit SingleInstance(std::string folder);
    ~SingleInstance() override;

    // True when this is the only instance (it now serves the socket).
    [[nodiscard]] bool claim();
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

    std::string folder_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace app
