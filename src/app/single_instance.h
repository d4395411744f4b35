// SPDX-License-Identifier: GPL-3.0-or-later

// One running copy of the program per data folder. Two copies on the same data would each save all ten
// slots at their exit from what they loaded at their start, and the one to end last would silently undo the
// other's visits. A lock file beside the settings file says which copy owns the folder; a local socket
// named after the folder lets a later copy ask the owner to bring its window forward. On Wayland only a copy
// that the desktop started with an activation token may take the focus; the later copy hands its token on,
// so that the owner can come forward with it.
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace vellora {

class SingleInstance final : public QObject {
  public:
    enum class Claim {
        Owner,   // this copy holds the lock now
        Taken,   // another running copy holds it
        NoLock,  // no lock can be had here (the folder cannot be written); the copy runs unguarded
    };

    explicit SingleInstance(const std::string& playerFolder);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock if no running copy holds it (a lock left by a copy that died is taken over). Touches
    // no file when another copy holds it.
    Claim TryClaim();

    // For the owner: serves later copies' requests, calling `raise` for each on the event thread with the
    // activation token the request carried (empty when none, or when it was not a well-formed token).
    void ServeRaiseRequests(std::function<void(const QString& activationToken)> raise);

    // For a later copy: asks the owner to bring its window forward, handing on `activationToken` (the
    // XDG_ACTIVATION_TOKEN this copy was started with, or empty); true when the owner took the request.
    bool AskOwnerToRaise(const QString& activationToken = {}, int timeoutMs = 1000) const;

    // The token as it may travel: printable ASCII without spaces, at most 1,024 characters; anything else
    // gives an empty token.
    static QString CheckedActivationToken(const QByteArray& token);

    // The lock file's path, beside the settings file.
    static std::string LockPath(const std::string& playerFolder);

  private:
    QString ServerName() const;

    std::string folder_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void(const QString&)> raise_;
    std::map<const QObject*, QByteArray> requests_;  // what each client has sent so far
};

}  // namespace vellora
