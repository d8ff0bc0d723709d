// Port mapping. A router's IGD that says it is not connected (UPNP_GetValidIGD answers 2) is
// still asked: some report so while they map fine. The lease is an hour, so a mapping a crash
// left behind goes by itself.
#include "net/port_mapping.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <natpmp.h>
#include <sys/select.h>

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Discovery waits this long for each of the two kinds of gateway asked for; with NAT-PMP's wait
// a network without either costs under 2 s.
constexpr int UPNP_DISCOVER_MS = 500;
// One budget for the address and the mapping request together: if the first answer takes 300 ms,
// 500 ms are left for the second.
constexpr int NATPMP_WAIT_MS = 800;
// The null pointer ends the list for the library.
const char* const GATEWAY_TYPES[] = {"urn:schemas-upnp-org:device:InternetGatewayDevice:1",
                                     "urn:schemas-upnp-org:device:InternetGatewayDevice:2", nullptr};
constexpr std::uint32_t LEASE_SECONDS = 3600;

}  // namespace

// Shared by the worker, which runs ask(), and the owner's thread. The mutex covers what the
// getters read: status, address, publicPort and how. The fields for removing are read without it,
// because remove() joins the worker first.
struct PortMapping::State {
    std::mutex mutex;
    std::thread worker;
    std::uint16_t port = 0;
    MappingStatus status = MappingStatus::Asking;
    std::string address;
    std::uint16_t publicPort = 0;
    std::string how;
    bool removed = false;
    // What removing needs.
    bool viaUpnp = false, viaNatPmp = false;
    UPNPUrls urls{};
    IGDdatas data{};

    // Finds a gateway, maps the port and publishes the result under one lock, so a reader who sees
    // Mapped also finds the address and port filled in. The network calls run outside the lock, so
    // the getters don't wait for the router.
    bool tryUpnp() {
        int error = 0;
        UPNPDev* devices =
            upnpDiscoverDevices(GATEWAY_TYPES, UPNP_DISCOVER_MS, nullptr, nullptr, 0, 0, 2, &error, 0);
        if (devices == nullptr) return false;
        char lan[64] = {};
        // Fills urls and data, which removeNow() needs again later, and lan, this machine's own
        // address, which the mapping forwards to.
        const int igd = UPNP_GetValidIGD(devices, &urls, &data, lan, sizeof lan);
        freeUPNPDevlist(devices);
        if (igd != 1 && igd != 2) {
            // At 0 no gateway was found and there are no URLs to free.
            if (igd != 0) FreeUPNPUrls(&urls);
            return false;
        }
        const std::string number = std::to_string(port);
        const std::string lease = std::to_string(LEASE_SECONDS);
        int result = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, number.c_str(),
                                         number.c_str(), lan, "Senvaro", "UDP", nullptr, lease.c_str());
        if (result != 0)  // some routers take only leases without end
            result = UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, number.c_str(),
                                         number.c_str(), lan, "Senvaro", "UDP", nullptr, "0");
        // The URLs are freed here because viaUpnp stays false, so removeNow() would not free them.
        // After a success they stay allocated until removeNow().
        if (result != 0) {
            FreeUPNPUrls(&urls);
            return false;
        }
        char external[40] = {};
        if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, external) != 0)
            external[0] = 0;
        std::lock_guard<std::mutex> lock(mutex);
        viaUpnp = true;
        // The mapping stands even when the router won't tell its address; "?" then marks it as
        // unknown.
        address = external[0] ? external : "?";
        publicPort = port;
        how = "UPnP";
        status = MappingStatus::Mapped;
        return true;
    }

    // One NAT-PMP request and its answer within the time left; false on any failure.
    static bool natpmpExchange(natpmp_t& session, natpmpresp_t& response,
                               std::chrono::steady_clock::time_point until) {
        for (;;) {
            const int read = readnatpmpresponseorretry(&session, &response);
            // An answer can still be a refusal, which its result code tells.
            if (read == 0) return response.resultcode == 0;
            if (read != NATPMP_TRYAGAIN) return false;
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
                until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            timeval wait{};
            getnatpmprequesttimeout(&session, &wait);
            const long long waitUs = wait.tv_sec * 1000000LL + wait.tv_usec;
            // Sleeps until the library's next resend is due, but not past the time left, and at
            // least 1 ms so that a due or overdue resend can't make the loop spin. With 250000 us
            // to the resend and 100000 us left, it waits 100000 us.
            const long long us = std::max<long long>(1000, std::min<long long>(waitUs, left.count()));
            wait.tv_sec = static_cast<time_t>(us / 1000000);
            wait.tv_usec = static_cast<suseconds_t>(us % 1000000);
            // select() changes the set, so it is rebuilt on each pass. Its result isn't needed:
            // after data or a timeout alike, the next pass reads or resends.
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(session.s, &fds);
            select(session.s + 1, &fds, nullptr, nullptr, &wait);
        }
    }

    // Asks for the public address first and for the mapping only if that succeeded.
    bool tryNatPmp() {
        natpmp_t session;
        if (initnatpmp(&session, 0, 0) != 0) return false;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(NATPMP_WAIT_MS);
        natpmpresp_t response{};
        bool ok = sendpublicaddressrequest(&session) >= 0 && natpmpExchange(session, response, until);
        char external[INET_ADDRSTRLEN] = {};
        // Converted now, because the next exchange reuses response.
        if (ok) inet_ntop(AF_INET, &response.pnu.publicaddress.addr, external, sizeof external);
        ok = ok && sendnewportmappingrequest(&session, NATPMP_PROTOCOL_UDP, port, port, LEASE_SECONDS) >= 0 &&
             natpmpExchange(session, response, until);
        closenatpmp(&session);
        if (!ok) return false;
        std::lock_guard<std::mutex> lock(mutex);
        viaNatPmp = true;
        address = external;
        // The router may grant another public port than the one asked for, so the answer's port
        // counts.
        publicPort = response.pnu.newportmapping.mappedpublicport;
        how = "NAT-PMP";
        status = MappingStatus::Mapped;
        return true;
    }

    // Runs on the worker. NAT-PMP is tried only after UPnP failed, and status stays Asking until
    // one succeeds or both have failed.
    void ask() {
        if (tryUpnp() || tryNatPmp()) return;
        std::lock_guard<std::mutex> lock(mutex);
        how = "no UPnP or NAT-PMP router answered";
        status = MappingStatus::NotMapped;
    }

    void removeNow() {
        if (viaUpnp) {
            const std::string number = std::to_string(port);
            UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, number.c_str(), "UDP", nullptr);
            FreeUPNPUrls(&urls);
            viaUpnp = false;
        }
        if (viaNatPmp) {
            natpmp_t session;
            // A new session, since tryNatPmp() closed its own. The outcome is not checked; waiting
            // for the answer takes at most about NATPMP_WAIT_MS.
            if (initnatpmp(&session, 0, 0) == 0) {
                natpmpresp_t response{};
                // A lifetime of 0 deletes the mapping.
                if (sendnewportmappingrequest(&session, NATPMP_PROTOCOL_UDP, port, 0, 0) >= 0)
                    natpmpExchange(
                        session, response,
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(NATPMP_WAIT_MS));
                closenatpmp(&session);
            }
            viaNatPmp = false;
        }
    }
};

PortMapping::PortMapping(std::uint16_t port) : state_(std::make_shared<State>()) {
    // Set before the thread starts, so the worker reads it without the lock.
    state_->port = port;
    // The plain pointer stays valid because the destructor joins the worker, through remove(),
    // before state_ is released.
    State* state = state_.get();
    state_->worker = std::thread([state] { state->ask(); });
}

PortMapping::~PortMapping() { remove(); }

MappingStatus PortMapping::status() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->status;
}

std::string PortMapping::publicAddress() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->address;
}

std::uint16_t PortMapping::publicPort() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->publicPort;
}

std::string PortMapping::how() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->how;
}

void PortMapping::remove() {
    // A second call finds the thread no longer joinable and then stops at the removed flag.
    if (state_->worker.joinable()) state_->worker.join();
    if (state_->removed) return;
    state_->removed = true;
    state_->removeNow();
}
