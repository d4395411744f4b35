// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/single_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <utility>

namespace vellora {

namespace {
constexpr char kRaiseRequest[] = "raise\n";
}  // namespace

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

void SingleInstance::ServeRaiseRequests(std::function<void()> raise) {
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
                if (!client->readAll().contains('\n')) return;
                client->write("ok\n");
                client->flush();
                if (raise_) raise_();
            });
        }
    });
}

bool SingleInstance::AskOwnerToRaise(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(ServerName());
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    const bool answered = socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

}  // namespace vellora
