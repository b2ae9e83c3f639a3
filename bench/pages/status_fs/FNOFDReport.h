#pragma once

#include "DriverRecord.h"
#include "ResultMemo.h"

class TDriver;

// What the fiscal storage answers about its exchange with the fiscal data operator and the marking
// server, and how the page "ОФД" writes it.

#define INFO_EXCHANGE_STATUS_FIELDS(X) \
    X(InfoExchangeStatus) X(MessageState) X(MessageCount) X(DocumentNumber) X(Date) X(Time)
DRIVER_RECORD(TInfoExchangeStatus, INFO_EXCHANGE_STATUS_FIELDS)

#define UNCONFIRMED_DOC_COUNT_FIELDS(X) X(DocumentCount)
DRIVER_RECORD(TUnconfirmedDocCount, UNCONFIRMED_DOC_COUNT_FIELDS)

#define OFD_TICKET_FIELDS(X) X(Date) X(Time) X(FiscalSignOFD) X(DocumentNumber)
DRIVER_RECORD(TOFDTicket, OFD_TICKET_FIELDS)

#define KM_SERVER_EXCHANGE_FIELDS(X) X(MessageState) X(MessageCount) X(MessageNumber) X(Date) X(Time) X(FreeMemorySize)
DRIVER_RECORD(TKMServerExchangeStatus, KM_SERVER_EXCHANGE_FIELDS)

// The page's widths: names padded to 24, flags to 40.
TMemoLines FNOFDLines();

void AddInfoExchangeStatus(TMemoLines &lines, const TInfoExchangeStatus &status);
void AddUnconfirmedDocCount(TMemoLines &lines, const TUnconfirmedDocCount &count);
void AddOFDTicket(TMemoLines &lines, const TOFDTicket &ticket);
void AddKMServerExchangeStatus(TMemoLines &lines, const TKMServerExchangeStatus &status);
// The register's own account of the exchange, from its device tables: the last answer and log of the
// operator's exchange (table 20), the operator's INN and address (the model's tables of logical 18 and
// 19), the Ethernet address and the Socks5 proxy (table 16), then the state of the proxy service. A
// failing read ends it there (the silent abort), the lines before it kept.
void AddOFDExchangeSettings(TMemoLines &lines, TDriver &driver);

QString MessageStateToStr(int value);
QString OFDErrorToStr(int flag, int code);

// The name of the suite's proxy service that carries the exchange for registers without their own link.
inline constexpr char ProxyServiceName[] = "Pelvane";
