#include "RegisterNetwork.h"

#include <QHostAddress>
#include <QStringList>

namespace {

// Fields of row 1 of the Ethernet table (a mode of 0 is DHCP, 1 a static address), the links table
// and the WiFi table (its addresses as text).
constexpr int EthernetMode = 1;
constexpr int DhcpState = 2;
constexpr int EthernetAddress = 3;  // four one-byte fields each
constexpr int EthernetMask = 11;
constexpr int LinksPort = 4;
constexpr int LinksWiFi = 6;
constexpr int LinksRndis = 9;
constexpr int WiFiMode = 1;
constexpr int WiFiAddress = 2;
constexpr int WiFiMask = 3;

constexpr int StaticAddress = 1;
// The states the DHCP client shows after a start, one a read, until the address is obtained.
constexpr int DhcpSeeking = 0;
constexpr int DhcpObtained = 10;
constexpr int DhcpSteps[] = {1, 2, DhcpObtained};
// What DHCP gives on the emulated computer: the register is this computer's own network.
const char DhcpAddress[] = "127.0.0.1";
const char DhcpMask[] = "255.0.0.0";
const char NoAddress[] = "0.0.0.0";

int Number(const TDeviceTables &tables, int table, int field)
{
    OleVariant value;
    qint32 number = 0;
    if (tables.Read(table, 1, field, value) == 0)
        value.ToInteger(number);
    return number;
}

QString Text(const TDeviceTables &tables, int table, int field)
{
    OleVariant value;
    QString text;
    if (tables.Read(table, 1, field, value) == 0)
        value.ToWideString(text);
    return text;
}

QString Octets(const TDeviceTables &tables, int table, int first)
{
    QStringList octets;
    for (int i = 0; i < 4; ++i)
        octets << QString::number(Number(tables, table, first + i));
    return octets.join(QLatin1Char('.'));
}

void WriteOctets(TDeviceTables &tables, int table, int first, const QString &address)
{
    const QStringList octets = address.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        tables.Write(table, 1, first + i, OleVariant(octets.value(i).toInt()));
}

// The lease DHCP gives: the state says it is obtained, the address fields hold it.
void ObtainLease(TDeviceTables &tables, int table)
{
    tables.Write(table, 1, DhcpState, OleVariant(DhcpObtained));
    WriteOctets(tables, table, EthernetAddress, QString::fromLatin1(DhcpAddress));
    WriteOctets(tables, table, EthernetMask, QString::fromLatin1(DhcpMask));
}

// An address a computer can reach: an IPv4 address other than 0.0.0.0, as the register keeps it.
QString Reachable(const QString &address)
{
    const QHostAddress host(address);
    return host.protocol() == QAbstractSocket::IPv4Protocol && host != QHostAddress::AnyIPv4 ? host.toString()
                                                                                             : QString();
}

} // namespace

int TRegisterNetwork::Port(const TDeviceTables &tables) const
{
    return Number(tables, FTables.Links, LinksPort);
}

void TRegisterNetwork::SetPort(TDeviceTables &tables, int port) const
{
    tables.Write(FTables.Links, 1, LinksPort, OleVariant(port));
}

QString TRegisterNetwork::Start(TDeviceTables &tables, TLease lease)
{
    FPending = false;
    FDhcpNext = -1;
    if (!Kept())
        return {};
    if (Number(tables, FTables.Links, LinksWiFi) != 0) {
        if (Number(tables, FTables.WiFi, WiFiMode) == StaticAddress)
            return Reachable(Text(tables, FTables.WiFi, WiFiAddress));
        tables.Write(FTables.WiFi, 1, WiFiAddress, OleVariant(QString::fromLatin1(DhcpAddress)));
        tables.Write(FTables.WiFi, 1, WiFiMask, OleVariant(QString::fromLatin1(DhcpMask)));
        return QString::fromLatin1(DhcpAddress);
    }
    if (Number(tables, FTables.Links, LinksRndis) != 0 || Number(tables, FTables.Ethernet, EthernetMode) == StaticAddress)
        return Reachable(Octets(tables, FTables.Ethernet, EthernetAddress));
    if (lease == TLease::Held) {
        ObtainLease(tables, FTables.Ethernet);
    } else {
        tables.Write(FTables.Ethernet, 1, DhcpState, OleVariant(DhcpSeeking));
        WriteOctets(tables, FTables.Ethernet, EthernetAddress, QString::fromLatin1(NoAddress));
        FDhcpShown = DhcpSeeking;
        FDhcpNext = 0;
    }
    return QString::fromLatin1(DhcpAddress);
}

void TRegisterNetwork::Written(int table)
{
    if (Kept() && (table == FTables.Ethernet || table == FTables.Links || table == FTables.WiFi))
        FPending = true;
}

void TRegisterNetwork::Reading(TDeviceTables &tables, int table, int row, int field)
{
    if (FDhcpNext < 0 || table != FTables.Ethernet || row != 1 || field != DhcpState)
        return;
    if (Number(tables, table, DhcpState) != FDhcpShown) {
        FDhcpNext = -1;
        return;
    }
    FDhcpShown = DhcpSteps[FDhcpNext++];
    if (FDhcpShown == DhcpObtained) {
        ObtainLease(tables, table);
        FDhcpNext = -1;
    } else {
        tables.Write(table, 1, DhcpState, OleVariant(FDhcpShown));
    }
}
