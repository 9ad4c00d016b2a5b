/*
 * Runs an external program synchronously and turns what happened into an outcome and a reason for
 * the log. RunCommand resolves the name first, so an absent program is told apart from one that
 * fails, then spends one time limit on both starting and finishing. The calling thread is blocked
 * meanwhile.
 */
#include "platform/linux/Command.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace platform {
namespace {

// QProcess waits take an int and read -1 as "forever", so a negative remainder must become 0;
// durations above 60000 ms are cut to one minute.
int Milliseconds(std::chrono::milliseconds duration) {
    return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(duration.count(), 0, 60000));
}

// The first line the program wrote to its error output, for the log.
std::string FirstErrorLine(QProcess& process) {
    // Trimming comes first, so a leading blank line cannot make the result empty.
    const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return text.section('\n', 0, 0).left(200).toStdString();
}

}  // namespace

std::string CommandText(const Command& command) {
    std::string text = command.program;
    for (const std::string& argument : command.arguments) text += " " + argument;
    return text;
}

CommandResult RunCommand(const Command& command, std::chrono::milliseconds timeout) {
    using Outcome = CommandResult::Outcome;
    const QString path = QStandardPaths::findExecutable(QString::fromStdString(command.program));
    if (path.isEmpty()) return {.outcome = Outcome::Missing, .why = "not found on PATH"};

    QStringList arguments;
    for (const std::string& argument : command.arguments)
        arguments << QString::fromStdString(argument);
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // Nothing to read from us; its output is not needed (an unread pipe could fill and stall
    // it); its error output explains a failure.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(Milliseconds(timeout)))
        return {.outcome = Outcome::Failed,
                .why = "cannot start: " + process.errorString().toStdString()};
    // Starting used up part of the limit: of 2000 ms with 150 ms spent, 1850 ms remain.
    const auto left = timeout - std::chrono::milliseconds(clock.elapsed());
    if (!process.waitForFinished(std::max(1, Milliseconds(left)))) {
        // The short wait lets the killed child be collected before QProcess is destroyed, so a
        // call can outlast its timeout by up to half a second.
        process.kill();
        (void)process.waitForFinished(500);
        return {.outcome = Outcome::Failed,
                .why = "no answer within " + std::to_string(timeout.count()) + " ms"};
    }
    // An exit code means something only after a normal exit, hence this order.
    if (process.exitStatus() == QProcess::CrashExit)
        return {.outcome = Outcome::Failed, .why = "it crashed"};
    if (process.exitCode() != 0) {
        std::string why = "exit code " + std::to_string(process.exitCode());
        if (const std::string line = FirstErrorLine(process); !line.empty()) why += ": " + line;
        return {.outcome = Outcome::Failed, .why = why};
    }
    return {.outcome = Outcome::Succeeded, .why = {}};
}

}  // namespace platform
