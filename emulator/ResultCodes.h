#pragma once

#include <QString>

// Result codes the emulated register and driver answer, beside 0.
namespace ResultCode {
inline constexpr int NoLink = -1;
inline constexpr int PortBusy = -2;         // another control holds the serial port
inline constexpr int PortUnavailable = -3;  // no serial port of that number on the computer
inline constexpr int BadHexText = -13;       // TransferBytes is no hex the driver can convert to bytes
inline constexpr int PingFailed = -14;       // the system's ping did not run, or could not ping
inline constexpr int FileWriteFailed = -19;  // a file the driver writes could not be written
inline constexpr int FileReadFailed = -18;   // a file the driver reads is missing or unreadable
inline constexpr int NoSuchLogicalDevice = -20;  // no logical device of that number or index
inline constexpr int NoServerConnection = -30;   // a print server call before ServerConnect
inline constexpr int UnknownModelParameter = -25;
inline constexpr int NoMoreDocuments = -41;
inline constexpr int StateNotKept = -50;    // the emulated register's store could not keep a change
inline constexpr int PaymentRefused = -60;  // the payment processing refused the request
inline constexpr int UnknownStorageCommand = 1;  // a command the fiscal storage does not take
inline constexpr int WrongFiscalState = 2;       // the fiscal storage is not in a state for the command
inline constexpr int StorageFailure = 3;         // the fiscal storage failed: its archive could not be read
inline constexpr int NoData = 8;
inline constexpr int BadCommandParameters = 9;   // a value the fiscal storage refuses
inline constexpr int MissingData = 13;           // a document lacks a value the format makes obligatory for it
inline constexpr int BadParameters = 51;
inline constexpr int WrongPassword = 79;
inline constexpr int NotInThisMode = 88;        // a command the register's mode does not allow
inline constexpr int PaymentTooSmall = 69;
inline constexpr int ReceiptOpen = 74;          // a receipt is open: what waits for its close gives up
inline constexpr int NotEnoughCash = 70;
inline constexpr int ReceiptOverflow = 72;      // the receipt's total would pass what a sum can hold
inline constexpr int RegisterOverflow = 81;     // a cash register would pass what it can hold
inline constexpr int DiscountTooLarge = 90;     // a discount past what the receipt holds
inline constexpr int NegativeTotal = 95;        // the receipt's total would fall below 0
inline constexpr int SerialAlreadySet = 160;
inline constexpr int NotSupported = 55;
inline constexpr int Preparing = 75;
inline constexpr int Printing = 80;
inline constexpr int NoSuchTable = 93;
inline constexpr int NotModelled = 126;         // a command the emulated register has no model of
}

// The emulated register's text for a result code, as the driver puts it in ResultCodeDescription.
QString ResultCodeText(int code);
