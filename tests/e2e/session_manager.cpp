// SPDX-License-Identifier: GPL-3.0-or-later

// The least session manager of the X session protocol that can end a session, for tests. It takes clients
// and has each save itself once, locally, as a new client must. On SIGUSR1 it ends the session: it asks
// every client to save itself for a shutdown and tells it to die once it has (not with --no-die: then the
// client must end by itself). On SIGUSR2 it asks for a checkpoint instead (the same save without a
// shutdown). It prints the address that SESSION_MANAGER takes on its first line, then one line per event:
//   registered ID | asked ID shutdown|checkpoint | saved ID 1|0 | closed ID
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

volatile sig_atomic_t shutdownAsked = 0;
volatile sig_atomic_t checkpointAsked = 0;
bool tellToDie = true;

struct Client {
    SmsConn conn;
    std::string id;
    bool registered = false;
    bool shuttingDown = false;
};
std::vector<std::unique_ptr<Client>> clients;

void Say(const char* event, const Client& client, const char* detail = nullptr) {
    std::printf("%s %s%s%s\n", event, client.id.c_str(), detail != nullptr ? " " : "",
                detail != nullptr ? detail : "");
    std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer data, char* previousId) {
    auto* client = static_cast<Client*>(data);
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    if (id == nullptr) return 0;
    client->id = id;
    client->registered = true;
    SmsRegisterClientReply(conn, id);
    std::free(id);
    Say("registered", *client);
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool) {}

void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void SaveYourselfPhase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

void SaveYourselfDone(SmsConn conn, SmPointer data, Bool success) {
    auto* client = static_cast<Client*>(data);
    Say("saved", *client, success ? "1" : "0");
    if (client->shuttingDown) {
        if (tellToDie) SmsDie(conn);
    } else {
        SmsSaveComplete(conn);
    }
}

void CloseConnection(SmsConn conn, SmPointer data, int count, char** reasons) {
    auto* client = static_cast<Client*>(data);
    Say("closed", *client);
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    SmsCleanUp(conn);
    client->conn = nullptr;
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    clients.push_back(std::make_unique<Client>());
    clients.back()->conn = conn;
    SmPointer client = clients.back().get();
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client = {RegisterClient, client};
    callbacks->interact_request = {InteractRequest, client};
    callbacks->interact_done = {InteractDone, client};
    callbacks->save_yourself_request = {SaveYourselfRequest, client};
    callbacks->save_yourself_phase2_request = {SaveYourselfPhase2Request, client};
    callbacks->save_yourself_done = {SaveYourselfDone, client};
    callbacks->close_connection = {CloseConnection, client};
    callbacks->set_properties = {SetProperties, client};
    callbacks->delete_properties = {DeleteProperties, client};
    callbacks->get_properties = {GetProperties, client};
    return 1;
}

// Clients on this machine need no authentication.
Bool AnyHost(char*) {
    return True;
}

void AskToSave(bool shutdown) {
    for (const auto& client : clients) {
        if (client->conn == nullptr || !client->registered) continue;
        client->shuttingDown = shutdown;
        SmsSaveYourself(client->conn, SmSaveBoth, shutdown ? True : False, SmInteractStyleAny, False);
        Say("asked", *client, shutdown ? "shutdown" : "checkpoint");
    }
}

}  // namespace

int main(int argc, char** argv) {
    tellToDie = !(argc == 2 && std::strcmp(argv[1], "--no-die") == 0);
    struct sigaction action {};
    action.sa_handler = [](int signal) { (signal == SIGUSR1 ? shutdownAsked : checkpointAsked) = 1; };
    sigaction(SIGUSR1, &action, nullptr);
    sigaction(SIGUSR2, &action, nullptr);

    char error[256] = "";
    if (!SmsInitialize("vellora-test", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "session_manager: %s\n", error);
        return 1;
    }
    // Only the local socket is given out: the clients run on this machine.
    std::vector<IceListenObj> local;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
        char* address = IceGetListenConnectionString(listeners[i]);
        if (std::strncmp(address, "local/", 6) == 0) local.push_back(listeners[i]);
        std::free(address);
    }
    if (local.empty()) {
        std::fprintf(stderr, "session_manager: no local socket\n");
        return 1;
    }
    char* address = IceComposeNetworkIdList(static_cast<int>(local.size()), local.data());
    std::printf("%s\n", address);
    std::fflush(stdout);
    std::free(address);

    std::vector<IceConn> connections;
    for (;;) {
        if (shutdownAsked || checkpointAsked) {
            AskToSave(shutdownAsked != 0);
            shutdownAsked = 0;
            checkpointAsked = 0;
        }
        std::vector<pollfd> fds;
        for (IceListenObj l : local) fds.push_back({IceGetListenConnectionNumber(l), POLLIN, 0});
        for (IceConn c : connections) fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) return 1;
        // The connections polled this round; those accepted below are polled from the next round on.
        const std::size_t polled = connections.size();
        for (std::size_t i = 0; i < local.size(); ++i) {
            if ((fds[i].revents & POLLIN) == 0) continue;
            IceAcceptStatus status;
            if (IceConn c = IceAcceptConnection(local[i], &status)) connections.push_back(c);
        }
        std::vector<IceConn> open(connections.begin() + static_cast<std::ptrdiff_t>(polled),
                                  connections.end());
        for (std::size_t i = 0; i < polled; ++i) {
            IceConn c = connections[i];
            if ((fds[local.size() + i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                open.push_back(c);
                continue;
            }
            const IceProcessMessagesStatus status = IceProcessMessages(c, nullptr, nullptr);
            if (status == IceProcessMessagesIOError) {
                IceSetShutdownNegotiation(c, False);
                IceCloseConnection(c);
            } else if (status == IceProcessMessagesSuccess) {
                open.push_back(c);
            }
        }
        connections = open;
    }
}
