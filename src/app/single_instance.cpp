// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <utility>

namespace vellora {

namespace {
// One line: the word, then a space and the activation token when there is one.
constexpr char kRaiseRequest[] = "raise";
constexpr int kMaxTokenLength = 1024;
constexpr int kMaxRequestLength = 8 + kMaxTokenLength;
}  // namespace

QString SingleInstance::CheckedActivationToken(const QByteArray& token) {
    if (token.isEmpty() || token.size() > kMaxTokenLength) return {};
    for (const char c : token)
        if (c < 0x21 || c > 0x7e) return {};
    return QString::fromLatin1(token);
}

std::string SingleInstance::LockPath(const std::string& playerFolder) {
    return playerFolder + "/vellora.lock";
}

SingleInstance::SingleInstance(const std::string& playerFolder)
    : folder_(playerFolder), lock_(QString::fromStdString(LockPath(playerFolder))) {
    // A lock is stale only when its process is gone, never because it is old: a game runs for hours.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

SingleInstance::Claim SingleInstance::TryClaim() {
    if (lock_.tryLock(0)) return Claim::Owner;
    return lock_.error() == QLockFile::LockFailedError ? Claim::Taken : Claim::NoLock;
}

QString SingleInstance::ServerName() const {
    // The same folder reached by another spelling of its path is the same folder.
    const QString canonical = QDir(QString::fromStdString(folder_)).canonicalPath();
    const QByteArray key = (QString::number(::getuid()) + QLatin1Char(':') +
                            (canonical.isEmpty() ? QString::fromStdString(folder_) : canonical))
                               .toUtf8();
    return QStringLiteral("vellora-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

void SingleInstance::ServeRaiseRequests(std::function<void(const QString&)> raise) {
    raise_ = std::move(raise);
    server_ = std::make_unique<QLocalServer>();
    const QString name = ServerName();
    // A socket left by a copy that died stays in the way; this copy owns the folder, so it is ours to remove.
    if (!server_->listen(name)) {
        QLocalServer::removeServer(name);
        if (!server_->listen(name)) return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                // The request is read whole once its line has ended; a client that never ends it is cut
                // off before it can fill the memory.
                auto& pending = requests_[client];
                pending += client->readAll();
                const qsizetype end = pending.indexOf('\n');
                if (end < 0) {
                    if (pending.size() > kMaxRequestLength) {
                        requests_.erase(client);
                        client->abort();
                    }
                    return;
                }
                const QByteArray line = pending.left(end);
                requests_.erase(client);
                client->write("ok\n");
                client->flush();
                const QByteArray prefix = QByteArray(kRaiseRequest) + ' ';
                const QString token =
                    line.startsWith(prefix) ? CheckedActivationToken(line.mid(prefix.size())) : QString();
                if (raise_) raise_(token);
            });
            connect(client, &QObject::destroyed, this, [this, client] { requests_.erase(client); });
        }
    });
}

bool SingleInstance::AskOwnerToRaise(const QString& activationToken, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(timeoutMs)) return false;
    QByteArray request(kRaiseRequest);
    const QString token = CheckedActivationToken(activationToken.toLatin1());
    if (!token.isEmpty()) request += ' ' + token.toLatin1();
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

}  // namespace vellora
