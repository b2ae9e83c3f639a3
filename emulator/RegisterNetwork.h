#pragma once

#include "DeviceTables.h"

#include <QString>

// The register's own network, for a model that keeps it in its tables (TModelProfile::Network). It
// exchanges over one link at a time: WiFi when the links table has it on, else RNDIS when on, else
// Ethernet. What the tables say takes effect as the register starts, as a real one reads its settings
// at power-on: the address it answers at on that link and the one TCP port of the links table, which
// its network links (WiFi, the TCP socket) report as their exchange settings' port too. Its DHCP
// client reports its state in the Ethernet table. Kept with the register and used under its lock.
class TRegisterNetwork
{
public:
    explicit TRegisterNetwork(const TModelProfile &profile) : FTables(profile.Network) {}

    // Whether the model keeps its network in its tables; none of the rest applies to one that does not.
    bool Kept() const { return FTables.Ethernet != 0; }
    // The TCP port it listens on.
    int Port(const TDeviceTables &tables) const;
    void SetPort(TDeviceTables &tables, int port) const;

    // How a start finds the DHCP lease: sought anew (the register was switched on), or held (the
    // program starts beside a register that has long been on).
    enum class TLease { Sought, Held };
    // The tables' settings take effect; the address the register answers at from now on, empty for
    // none. Ethernet in DHCP: the address DHCP gives on the emulated computer, at once, while the state
    // field goes 0, then 1, 2 and 10 (obtained) over the commands' reads of it, the address fields
    // 0.0.0.0 until 10. WiFi in DHCP: the same address, in its table at once. RNDIS: the Ethernet
    // table's address, whatever its mode says, as nothing on a USB link gives addresses.
    QString Start(TDeviceTables &tables, TLease lease);
    // A table a command wrote: a network table's settings wait for the next start.
    void Written(int table);
    // Every table back to the model's values: the network's too, at the next start.
    void Reset() { FPending = Kept(); }
    bool Pending() const { return FPending; }
    // A command is about to read the field. A read of the DHCP state moves the client on by one state;
    // a state the client did not put there (a test wrote it through the tables) stops the client, so
    // the state and the address fields stay as written until the next start.
    void Reading(TDeviceTables &tables, int table, int row, int field);

private:
    TNetworkTables FTables;
    bool FPending = false;
    int FDhcpShown = 0;   // the state the client put in the field last
    int FDhcpNext = -1;   // the index of the state it shows next; -1: the client is not running
};
